/*
 * Builds the message label and the buttons that the custom game dialogs place in their content
 * area. yesNo makes its pair through button, which takes its style from LobbyLook; connecting the
 * clicks is left to the caller.
 */
#include "popups/CustomGamePopupLook.h"

#include "panels/LobbyLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace CustomGamePopupLook {

QLabel* message(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("message"));
    // Keeps Qt from reading markup in the text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setMinimumWidth(300);
    l->setStyleSheet(QStringLiteral("color:#E8E8E8;font-size:14px;padding:8px;"));
    return l;
}

QPushButton* button(const QString& text, QWidget* parent, const QString& objectName, bool main)
{
    QPushButton* b = LobbyLook::button(text, parent, objectName, main ? QStringLiteral("green") : QStringLiteral("grey"));
    b->setMinimumSize(110, 34);
    return b;
}

// The object names stay yesButton and noButton whatever captions are passed. The first of the
// returned pair is the green main button.
std::pair<QPushButton*, QPushButton*> yesNo(QWidget* parent, QVBoxLayout* layout, const QString& first,
                                            const QString& second)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* a = button(first, parent, QStringLiteral("yesButton"), true);
    QPushButton* b = button(second, parent, QStringLiteral("noButton"), false);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch();
    // The row has no parent until this call, which hands it to the layout. The stretches at both
    // ends centre the buttons.
    layout->addLayout(row);
    return {a, b};
}

} // namespace CustomGamePopupLook
