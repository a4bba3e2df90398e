#include "popups/DoYouWanToResignPopup.h"

#include "controllers/GamesController.h"
#include "data/Globals.h"
#include "popups/GameDialogParts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DoYouWanToResignPopup::DoYouWanToResignPopup(QWidget* parent) : GamePopup(parent)
{
    setObjectName(QStringLiteral("doYouWanToResignPopup"));
    setTitle(QStringLiteral("Resign"));
    setShowCloseButton(true);
    auto* text = GameDialogParts::textField(contentGroup());
    GameDialogParts::setMarkup(
        text, GameDialogParts::paragraph(GameDialogParts::run(QStringLiteral("Do you really want to resign this game?"))));
    contentLayout()->addWidget(text);
    contentLayout()->addWidget(GameDialogParts::divider(contentGroup()));
    auto* row = new QHBoxLayout();
    _yes = GameDialogParts::button(QStringLiteral("Yes"), QStringLiteral("yesButton"), contentGroup());
    _no = GameDialogParts::button(QStringLiteral("No"), QStringLiteral("noButton"), contentGroup());
    row->addStretch(1);
    row->addWidget(_yes);
    row->addWidget(_no);
    row->addStretch(1);
    contentLayout()->addLayout(row);
    connect(_yes, &QAbstractButton::clicked, this, [this] {
        const auto game = gameData();
        const auto games = Globals::gamesController();
        if (games && isPlaying(game.get()))
            games->leaveGame(game);
        close();
    });
    connect(_no, &QAbstractButton::clicked, this, [this] { close(); });
}
