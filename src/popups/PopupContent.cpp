/*
 * Creates the controls of a dialog and gives LinkLabel its pointer behaviour. The builders parent
 * each control to the dialog's contentGroup(), so Qt's parent tree owns it and the returned
 * pointer is only for further setup. Most of them also append to contentLayout(), so the order of
 * the calls is the order in the dialog. button() and checkBox() only create: the caller has to
 * place the result, for buttons through buttonRow().
 */
#include "popups/PopupContent.h"

#include "popups/Popup.h"
#include "skins/popups/PopupSkin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace PopupContent {

QLabel* bodyText(Popup* popup, const QString& text, const QString& name)
{
    auto* label = new QLabel(popup->contentGroup());
    label->setObjectName(name);
    // Markup in the text is shown as typed, so a text holding < or & needs no escaping.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The range keeps a short text from making the dialog narrow and lets a long one wrap at 420
    // px.
    label->setMinimumWidth(320);
    label->setMaximumWidth(420);
    label->setText(text);
    popup->contentLayout()->addWidget(label);
    return label;
}

QFrame* separator(Popup* popup)
{
    auto* line = new QFrame(popup->contentGroup());
    line->setObjectName(QStringLiteral("separator"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #555555;"));
    popup->contentLayout()->addWidget(line);
    return line;
}

QLabel* noticePicture(Popup* popup)
{
    QPixmap pix(48, 48);
    // A new pixmap has undefined pixels until it is filled.
    pix.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the label.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(PopupSkin::accentColor(), 3));
        // The 3 px pen lies half on each side of the outline, so the ring spans 1.5 to 46.5 and is
        // not cut by the 48 px picture.
        p.drawEllipse(QRectF(3, 3, 42, 42));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(28);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("!"));
    }
    auto* label = new QLabel(popup->contentGroup());
    label->setObjectName(QStringLiteral("picture"));
    label->setPixmap(pix);
    label->setAlignment(Qt::AlignCenter);
    popup->contentLayout()->addWidget(label);
    return label;
}

QPushButton* button(Popup* popup, const QString& name, const QString& caption, bool primary)
{
    auto* b = new QPushButton(caption, popup->contentGroup());
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumWidth(96);
    // A dynamic property that a style sheet can select on; changed after the button is styled, it
    // needs a re-polish to show.
    b->setProperty("primary", primary);
    return b;
}

QHBoxLayout* buttonRow(Popup* popup, std::initializer_list<QAbstractButton*> buttons)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    // Equal stretches at both ends keep the buttons in the middle.
    row->addStretch(1);
    for (QAbstractButton* b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    popup->contentLayout()->addLayout(row);
    return row;
}

QLineEdit* input(Popup* popup, const QString& name, const QString& caption, bool masked)
{
    auto* label = new QLabel(caption, popup->contentGroup());
    // An input named "user" gets a caption named "userCaption".
    label->setObjectName(name + QStringLiteral("Caption"));
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(popup->contentGroup());
    edit->setObjectName(name);
    edit->setMinimumWidth(300);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    popup->contentLayout()->addWidget(label);
    popup->contentLayout()->addWidget(edit);
    return edit;
}

QCheckBox* checkBox(Popup* popup, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, popup->contentGroup());
    box->setObjectName(name);
    return box;
}

} // namespace PopupContent

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setStyleSheet(QStringLiteral("color: %1;").arg(hoverColor().name()));
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setStyleSheet(QString()); // the dialog's own colour, whatever it is now
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The press grabs the mouse, so the release arrives here even from outside; the rect test lets
    // the user drag off to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
