#pragma once

#include <QString>
#include <utility>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The shared pieces of the custom game dialogs.
namespace CustomGamePopupLook {
// A centred line of plain text.
QLabel* message(const QString& text, QWidget* parent);
// Two buttons side by side at the bottom of the layout (the first one the main action).
std::pair<QPushButton*, QPushButton*> yesNo(QWidget* parent, QVBoxLayout* layout, const QString& first,
                                            const QString& second);
QPushButton* button(const QString& text, QWidget* parent, const QString& objectName, bool main);
} // namespace CustomGamePopupLook
