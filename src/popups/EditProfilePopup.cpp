/*
 * Turns the registration form into a profile editor, reusing its inputs, warnings and waiting
 * state. A click on the button first runs checkProfile and stops at a problem. With no new
 * password the request goes out at once; otherwise the old password is asked for first, and the
 * callback of that dialog sends the request.
 */
#include "popups/EditProfilePopup.h"

#include "MainView.h"
#include "controllers/UsersController.h"
#include "data/Globals.h"
#include "popups/EmailPattern.h"
#include "popups/PopupContent.h"

#include <QCheckBox>
#include <QPointer>

EditProfilePopup::EditProfilePopup(QWidget* parent) : RegisterPopup(parent)
{
    setObjectName(QStringLiteral("editProfilePopup"));
    setTitle(QStringLiteral("Edit Profile"));
    _registerNicknameInput->setEnabled(false);
    _termsCheckBox->setVisible(false); // hidden widgets take no room in the layout
    _registerButton->setText(QStringLiteral("Edit"));
    _forgottenPasswordLabel->setVisible(false);
    _termsLabel->setText(QStringLiteral("Vantrel Terms"));
}

// Missing e-mail or full name values become empty inputs, and a null user empties the whole form.
// Both password inputs are cleared because any text left there would count as a wish to change the
// password.
void EditProfilePopup::setUserData(std::shared_ptr<User> user)
{
    _userData = std::move(user);
    _registerNicknameInput->setText(_userData ? _userData->nickname() : QString());
    _registerMailInput->setText(_userData ? _userData->email().value_or(QString()) : QString());
    _registerFullNameInput->setText(_userData ? _userData->fullName().value_or(QString()) : QString());
    _registerPasswordInput->clear();
    _registerPassword2Input->clear();
}

// The checks run in a fixed order and the first failure wins. Two empty password inputs pass,
// since a new password is optional, but an empty first input with a filled second one falls
// through to PASSWORDS_DIFFER.
std::optional<RegisterPopup::Problem> EditProfilePopup::checkProfile() const
{
    const QString mail = _registerMailInput->text();
    const QString password = _registerPasswordInput->text();
    const QString password2 = _registerPassword2Input->text();
    if (mail.isEmpty())
        return MAIL_EMPTY;
    if (!EmailPattern::contains(mail))
        return MAIL_INVALID;
    if (!password.isEmpty() && password.size() < MIN_PASSWORD_LENGTH)
        return PASSWORD_SHORT;
    if (!password.isEmpty() && password2.isEmpty())
        return PASSWORD2_EMPTY;
    if (password != password2)
        return PASSWORDS_DIFFER;
    if (_registerNicknameInput->text().isEmpty())
        return NICKNAME_EMPTY;
    return std::nullopt;
}

void EditProfilePopup::onRegisterButtonClick()
{
    if (isWaitingForReply())
        return;
    if (const auto problem = checkProfile()) {
        warn(*problem);
        return;
    }
    if (_registerPasswordInput->text().isEmpty()) {
        sendEditRequest();
        return;
    }
    if (auto* view = MainView::instance()) {
        // The callback may run after this form has been destroyed. The QPointer is null by then,
        // and the typed password is dropped.
        QPointer<EditProfilePopup> guard(this);
        view->showEnterOldPasswordOnEditScreen([guard](const QString& oldPassword) {
            if (guard)
                guard->sendEditRequest(oldPassword);
        });
    }
}

void EditProfilePopup::sendEditRequest(const QString& oldPassword)
{
    auto users = Globals::usersController();
    // Checked again although the click handler has done so, because the old-password callback can
    // arrive after another request has started.
    if (!users || isWaitingForReply())
        return;
    awaitReply();
    users->editProfile(_registerMailInput->text(), _registerPasswordInput->text(), oldPassword,
                       _registerFullNameInput->text(), _registerNicknameInput->text());
}
