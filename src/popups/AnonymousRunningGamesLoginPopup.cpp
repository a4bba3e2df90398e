/*
 * Builds a notice with a picture, a text and a single OK button; the button and the popup's
 * default close function both just close it.
 */
#include "popups/AnonymousRunningGamesLoginPopup.h"

#include "popups/PopupContent.h"

AnonymousRunningGamesLoginPopup::AnonymousRunningGamesLoginPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("anonymousRunningGamesLoginPopup"));
    setTitle(QStringLiteral("Error"));
    PopupContent::noticePicture(this);
    PopupContent::separator(this);
    PopupContent::bodyText(this, QStringLiteral("You cannot log in while you are playing. "
                                                "Finish your running games first, then log in."));
    _onButton = PopupContent::button(this, QStringLiteral("onButton"), QStringLiteral("OK"), true);
    PopupContent::buttonRow(this, {_onButton});
    // Focus given to the popup lands on the button, so the keyboard can dismiss the notice.
    setFocusProxy(_onButton);
    connect(_onButton, &QPushButton::clicked, this, [this] { close(); });
    // Replaces no answer: closing this way has the same effect as OK.
    setDefaultCloseFunction([this] { close(); });
}
