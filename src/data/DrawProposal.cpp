/*
 * Keeps the three seats' rows of a draw proposal and folds them into one overall opinion after an
 * answer that finds its row.
 */
#include "data/DrawProposal.h"

DrawProposal::DrawProposal(UserPtr white, UserPtr black, UserPtr green, UserPtr initiator) : _initiator(std::move(initiator))
{
    _userOpinions.reset({std::make_shared<DrawProposalUserData>(std::move(white), 0),
                         std::make_shared<DrawProposalUserData>(std::move(black), 1),
                         std::make_shared<DrawProposalUserData>(std::move(green), 2)});
    acceptDraw(_initiator);
    updateOverallOpinion();
}

void DrawProposal::acceptDraw(const UserPtr& player)
{
    answer(player, DrawOpinion::ACCEPTED);
}

void DrawProposal::rejectDraw(const UserPtr& player)
{
    answer(player, DrawOpinion::REJECTED);
}

void DrawProposal::answer(const UserPtr& player, int opinion)
{
    auto row = getProposalData(player);
    if (!row)
        return;
    row->setOpinion(opinion);
    updateOverallOpinion();
}

DrawProposalUserDataPtr DrawProposal::getProposalData(const UserPtr& player) const
{
    // Without this test a null player would match the row of an empty seat.
    if (!player)
        return {};
    for (const auto& row : _userOpinions)
        if (row->player() == player)
            return row;
    return {};
}

// One rejection decides at once; otherwise a single unknown keeps the whole unknown. Accepted,
// unknown, rejected gives REJECTED, while accepted, unknown, accepted gives UNKNOWN.
void DrawProposal::updateOverallOpinion()
{
    int result = DrawOpinion::ACCEPTED;
    for (const auto& row : _userOpinions) {
        if (row->opinion() == DrawOpinion::UNKNOWN) {
            result = DrawOpinion::UNKNOWN;
        } else if (row->opinion() == DrawOpinion::REJECTED) {
            result = DrawOpinion::REJECTED;
            break;
        }
    }
    assign(QStringLiteral("overallOpinion"), _overallOpinion, result);
}
