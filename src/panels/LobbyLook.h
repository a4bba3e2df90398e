#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The common look of the lobby screens: their title line, captions, values and buttons.
namespace LobbyLook {
// Every label here shows plain text: server and user names never go through markup.
QLabel* title(const QString& text, QWidget* parent);
QLabel* caption(const QString& text, QWidget* parent);
QLabel* value(const QString& text, QWidget* parent, const QString& objectName = QString());
// kind: "green" (the main action), "grey" or "red".
QPushButton* button(const QString& text, QWidget* parent, const QString& objectName,
                    const QString& kind = QStringLiteral("green"));
// The white rounded box the screens' content lies on.
QWidget* box(QWidget* parent);
} // namespace LobbyLook
