/*
 * Converts the numeric results once, when the parameters are set; a missing or unreadable number
 * becomes 0, the same as no rating change.
 */
#include "net/commands/GameEndedCommand.h"

void GameEndedCommand::setParams(Params params)
{
    Command::setParams(std::move(params));
    const Params& p = this->params();
    _firstPlayerScoreChange = CommandConversion::integer(p, 7);
    _secondPlayerScoreChange = CommandConversion::integer(p, 8);
    _thirdPlayerScoreChange = CommandConversion::integer(p, 9);
    _gameEndType = CommandConversion::integer(p, 10);
}
