/*
 * Builds the labels, buttons and content box that lobby screens are put together from, each with
 * its own inline style sheet; every function returns a new widget that the given parent owns, or
 * the caller if the parent is null.
 */
#include "panels/LobbyLook.h"

#include <QLabel>
#include <QPushButton>

namespace LobbyLook {

QLabel* title(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("titleDisplay"));
    l->setStyleSheet(QStringLiteral("color:#5E6A08;font-size:24px;font-weight:bold;"));
    return l;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color:#777777;font-size:13px;"));
    return l;
}

QLabel* value(const QString& text, QWidget* parent, const QString& objectName)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    l->setStyleSheet(QStringLiteral("color:#333333;font-size:15px;font-weight:bold;"));
    return l;
}

QPushButton* button(const QString& text, QWidget* parent, const QString& objectName, const QString& kind)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(140, 38);
    // The green colours are the starting values, so an unknown kind also gives a green button. Red
    // replaces only the gradient and keeps the white text; grey sets dark text as well.
    QString top = QStringLiteral("#C4D21C"), bottom = QStringLiteral("#8D9A0C"), fg = QStringLiteral("#FFFFFF");
    if (kind == QLatin1String("grey")) {
        top = QStringLiteral("#F2F2F2");
        bottom = QStringLiteral("#CFCFCF");
        fg = QStringLiteral("#444444");
    } else if (kind == QLatin1String("red")) {
        top = QStringLiteral("#E2554A");
        bottom = QStringLiteral("#A8261C");
    }
    // The arguments fill %1, %2 and %3 by number, so the text colour is last in arg although %3
    // comes first in the string.
    b->setStyleSheet(QStringLiteral("QPushButton{color:%3;font-weight:bold;font-size:14px;border:1px solid #888;"
                                    "border-radius:5px;padding:6px 18px;"
                                    "background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}"
                                    "QPushButton:disabled{color:#EEEEEE;background:#BBBBBB;border-color:#AAAAAA;}")
                         .arg(top, bottom, fg));
    return b;
}

QWidget* box(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("contentBox"));
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The object name in the selector limits the rule to the box; without it the border and white
    // fill would pass to child widgets as well.
    w->setStyleSheet(QStringLiteral("QWidget#contentBox{background:#FFFFFF;border:1px solid #D6D6D6;border-radius:8px;}"));
    return w;
}

} // namespace LobbyLook
