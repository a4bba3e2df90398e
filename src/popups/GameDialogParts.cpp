/*
 * Supplies the widgets and text helpers that the draw dialogs share. Plain text goes through run,
 * and names through shownName and then nameSpan; paragraph wraps the joined pieces, and setMarkup
 * converts the result to rich text for a label. The widgets belong to the parent they are given,
 * which deletes them.
 */
#include "popups/GameDialogParts.h"

#include "components/MarkupConverter.h"
#include "data/Game.h"
#include "data/User.h"
#include "renderers/GamePlayRightPanelAnonymousUserItemRenderer.h"
#include "utils/MarkupUtil.h"

namespace GameDialogParts {

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setMinimumWidth(96);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #202020; font-weight: bold; font-size: 13px; border: 1px solid #8D9706;"
                       " border-radius: 4px; padding: 6px 14px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #E6EA8A, stop:1 #CFD530); }"
                       "QPushButton:hover { background: #DDE25C; }"
                       "QPushButton:pressed { background: #B9BF22; }"));
    return b;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #B0B0B0; border: none;"));
    return line;
}

QLabel* textField(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("textField"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(300);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #EDEDED;"));
    return label;
}

// Empty markup clears the label without going through the converter, and a null label is ignored.
void setMarkup(QLabel* field, const QString& markup)
{
    if (field)
        field->setText(markup.isEmpty() ? QString() : MarkupConverter::toRichText(markup));
}

// Players are hidden only while the game runs; once it has ended, shownName gives nicknames again.
bool hidesPlayers(const Game* game)
{
    return game && game->hiddenPlayers() && game->isRunning();
}

QString shownName(const Game* game, const User* user)
{
    if (!user)
        return QString();
    if (hidesPlayers(game)) {
        // The seat is found by comparing pointers: a user who is getPlayer(1) is shown as
        // seatName(1). Someone in none of the three seats gets dashes, so the nickname is not
        // revealed.
        for (int seat = 0; seat < 3; ++seat)
            if (game->getPlayer(seat).get() == user)
                return GamePlayRightPanelAnonymousUserItemRenderer::seatName(seat);
        return QStringLiteral("- - -");
    }
    return user->nickname();
}

// The text is escaped before it is wrapped, so a "<" in it is shown as a character and does not
// start a tag.
QString run(const QString& text)
{
    return QStringLiteral("<span>") + MarkupUtil::escapeText(text) + QStringLiteral("</span>");
}

QString nameSpan(const QString& name)
{
    return MarkupConverter::nameSpan(name);
}

// Takes finished markup and does not escape it here, so plain text must pass through run first.
QString paragraph(const QString& innerMarkup)
{
    return MarkupConverter::paragraph(innerMarkup, QStringLiteral("center"));
}

} // namespace GameDialogParts
