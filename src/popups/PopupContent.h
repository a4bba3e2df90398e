#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

class Popup;

// Small builders for the controls that the dialogs put in their content holder, so every
// dialog looks alike. Each control gets the object name given (the names tests and skins use).
namespace PopupContent {

// A body text; plain text, wrapped, centred.
QLabel* bodyText(Popup* popup, const QString& text, const QString& name = QStringLiteral("bodyText"));
// A thin line between the body and the buttons.
QFrame* separator(Popup* popup);
// A picture drawn in code at the head of a notice: "!" in a ring of the accent colour.
QLabel* noticePicture(Popup* popup);
QPushButton* button(Popup* popup, const QString& name, const QString& caption, bool primary = false);
// A row of buttons, centred, added to the content.
QHBoxLayout* buttonRow(Popup* popup, std::initializer_list<QAbstractButton*> buttons);
// A text input with a caption above it; masked inputs never show what is typed.
QLineEdit* input(Popup* popup, const QString& name, const QString& caption, bool masked = false);
QCheckBox* checkBox(Popup* popup, const QString& name, const QString& caption);

} // namespace PopupContent

// A label used as a link: it takes the accent colour while the pointer is over it, and the
// dialog's own text colour again when it leaves; a click raises clicked().
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);
    static QColor hoverColor() { return QColor(0xA8, 0xB4, 0x09); }

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
