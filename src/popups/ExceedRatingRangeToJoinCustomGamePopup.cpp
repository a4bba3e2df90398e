/*
 * Explains why a player cannot join a game whose rating range excludes them. prepare stores the
 * game and user and chooses the message once, so it must run before each opening; a rating that
 * changes later does not alter the text.
 */
#include "popups/ExceedRatingRangeToJoinCustomGamePopup.h"

#include "data/Game.h"
#include "data/User.h"
#include "popups/CustomGamePopupLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExceedRatingRangeToJoinCustomGamePopup::ExceedRatingRangeToJoinCustomGamePopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("exceedRatingRangeToJoinCustomGamePopup"));
    setTitle(QStringLiteral("Out of range"));
    _message = CustomGamePopupLook::message(QString(), contentGroup());
    contentLayout()->addWidget(_message);
    auto* row = new QHBoxLayout;
    row->addStretch();
    _okButton = CustomGamePopupLook::button(QStringLiteral("OK"), contentGroup(), QStringLiteral("okButton"), true);
    row->addWidget(_okButton);
    row->addStretch();
    contentLayout()->addLayout(row);
    connect(_okButton, &QPushButton::clicked, this, [this] { close(); });
}

ExceedRatingRangeToJoinCustomGamePopup::~ExceedRatingRangeToJoinCustomGamePopup() = default;

// For a range of 1200 to 1800, a rating of 1900 gets the "higher" text and 1100 the "lower" one.
// The bounds belong to the range, so 1800 itself, like a null game, gets the general sentence.
QString ExceedRatingRangeToJoinCustomGamePopup::getMessageText(int userRating, const Game* game)
{
    if (game && userRating > game->maxRating())
        return QStringLiteral("Your rating is higher than the maximum for this game!");
    if (game && userRating < game->minRating())
        return QStringLiteral("Your rating is lower than the minimum for this game!");
    return QStringLiteral("Your rating is out of range for this game");
}

void ExceedRatingRangeToJoinCustomGamePopup::prepare(const std::shared_ptr<Game>& game, const UserPtr& user)
{
    gameData = game;
    userDara = user;
    // A null user counts as rating 0.
    _message->setText(getMessageText(user ? user->rating() : 0, game.get()));
}
