#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

class Game;
class User;

// The pieces the game dialogs share: their buttons, the divider line, the rich-text field of
// their texts, and how a player is named while the game hides its players.
namespace GameDialogParts {
QPushButton* button(const QString& text, const QString& objectName, QWidget* parent);
QFrame* divider(QWidget* parent);
// A centred rich-text label for markup of the client's own form (shown through the converter).
QLabel* textField(QWidget* parent);
void setMarkup(QLabel* field, const QString& markup);
// Whether the dialogs keep the players' identities hidden: a running game with hidden players.
bool hidesPlayers(const Game* game);
// The name a dialog shows for a user of a game: the seat's made-up name while players are
// hidden, else the nickname ("" for none).
QString shownName(const Game* game, const User* user);
// Markup of a plain run ("<span>...</span>"), the text escaped.
QString run(const QString& text);
// Markup of a name as a run of its own (bold, the name colour), escaped.
QString nameSpan(const QString& name);
// A centred paragraph around inner markup.
QString paragraph(const QString& innerMarkup);
} // namespace GameDialogParts
