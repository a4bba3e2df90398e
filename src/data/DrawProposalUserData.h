/*
 * Holds one seat's player, position and answer, and passes later writes through assign under the
 * field's name.
 */
#pragma once

#include "data/DrawOpinion.h"
#include "data/UserPtr.h"
#include "events/Observable.h"

// One player's row of a draw proposal.
class DrawProposalUserData : public Observable
{
public:
    explicit DrawProposalUserData(UserPtr player = {}, int position = 0, int opinion = DrawOpinion::UNKNOWN)
        : _player(std::move(player)), _position(position), _opinion(opinion)
    {
    }

    const UserPtr& player() const { return _player; }
    void setPlayer(UserPtr v) { assign(QStringLiteral("player"), _player, std::move(v)); }
    int position() const { return _position; }
    void setPosition(int v) { assign(QStringLiteral("position"), _position, v); }
    int opinion() const { return _opinion; }
    // Writing here does not refresh the proposal's overall opinion; DrawProposal::answer
    // recomputes it after calling this.
    void setOpinion(int v) { assign(QStringLiteral("opinion"), _opinion, v); }

private:
    UserPtr _player;
    int _position;
    int _opinion;
};

using DrawProposalUserDataPtr = std::shared_ptr<DrawProposalUserData>;
