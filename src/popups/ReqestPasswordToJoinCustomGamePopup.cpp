/*
 * Asks for a game's password and passes it on with the game to the games controller. prepare has
 * to run at each opening, because it sets the game that join uses and empties the input. The
 * button and the Enter key both lead to join, which closes the dialog without waiting for an
 * answer.
 */
#include "popups/ReqestPasswordToJoinCustomGamePopup.h"

#include "controllers/GamesController.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "popups/CustomGamePopupLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReqestPasswordToJoinCustomGamePopup::ReqestPasswordToJoinCustomGamePopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("reqestPasswordToJoinCustomGamePopup"));
    setTitle(QStringLiteral("Enter password"));
    _textDisplay = CustomGamePopupLook::message(QStringLiteral("This game asks for a password."), contentGroup());
    _textDisplay->setObjectName(QStringLiteral("textDisplay"));
    contentLayout()->addWidget(_textDisplay);
    _passwordInput = new QLineEdit(contentGroup());
    _passwordInput->setObjectName(QStringLiteral("passwordInput"));
    _passwordInput->setEchoMode(QLineEdit::Password);
    _passwordInput->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid #BBBBBB;border-radius:4px;padding:5px;font-size:14px;}"));
    contentLayout()->addWidget(_passwordInput);
    // The pair comes back in the order of the labels, join first; it is copied into the fields
    // because a structured binding cannot assign to members.
    auto [join, cancel] = CustomGamePopupLook::yesNo(contentGroup(), contentLayout(), QStringLiteral("JOIN"),
                                                     QStringLiteral("CANCEL"));
    _joinButton = join;
    _cancelButton = cancel;
    _joinButton->setObjectName(QStringLiteral("joinButton"));
    _cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(_joinButton, &QPushButton::clicked, this, &ReqestPasswordToJoinCustomGamePopup::join);
    connect(_passwordInput, &QLineEdit::returnPressed, this, &ReqestPasswordToJoinCustomGamePopup::join);
    connect(_cancelButton, &QPushButton::clicked, this, [this] { close(); });
}

ReqestPasswordToJoinCustomGamePopup::~ReqestPasswordToJoinCustomGamePopup() = default;

// Clearing here also covers a dialog that was cancelled, since cancelling closes it without
// touching the input.
void ReqestPasswordToJoinCustomGamePopup::prepare(const std::shared_ptr<Game>& game)
{
    gameData = game;
    _passwordInput->clear();
    _passwordInput->setFocus();
}

void ReqestPasswordToJoinCustomGamePopup::join()
{
    // Without a controller or a prepared game nothing is sent, but the input is still cleared and
    // the dialog still closes.
    if (const auto games = Globals::gamesController(); games && gameData)
        games->joinCustomGame(gameData, _passwordInput->text());
    _passwordInput->clear(); // the typed text is not kept
    close();
}
