#pragma once

#include "data/DrawProposalUserData.h"
#include "events/ObservableList.h"
#include "events/Observable.h"

// A draw proposal: one row per seat and the overall opinion derived from them.
class DrawProposal : public Observable
{
public:
    DrawProposal(UserPtr white, UserPtr black, UserPtr green, UserPtr initiator);

    const UserPtr& initiator() const { return _initiator; }
    const ObservableList<DrawProposalUserDataPtr>& userOpinions() const { return _userOpinions; }
    int overallOpinion() const { return _overallOpinion; }

    // Answers for a player who has no row (or no player at all) change nothing.
    void acceptDraw(const UserPtr& player);
    void rejectDraw(const UserPtr& player);
    // The first row, in seat order, whose player is that very user; none otherwise.
    DrawProposalUserDataPtr getProposalData(const UserPtr& player) const;

protected:
    void updateOverallOpinion();

private:
    void answer(const UserPtr& player, int opinion);

    UserPtr _initiator;
    ObservableList<DrawProposalUserDataPtr> _userOpinions;
    int _overallOpinion = DrawOpinion::UNKNOWN;
};

using DrawProposalPtr = std::shared_ptr<DrawProposal>;
