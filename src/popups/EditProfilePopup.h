#pragma once

#include "data/User.h"
#include "popups/RegisterPopup.h"

#include <memory>

// The registration form in profile mode: the nickname is shown but cannot be changed, there
// are no terms to agree to, and a new password is sent only with the old one, asked for by a
// small dialog over the form.
class EditProfilePopup : public RegisterPopup
{
    Q_OBJECT
public:
    explicit EditProfilePopup(QWidget* parent = nullptr);

    const std::shared_ptr<User>& userData() const { return _userData; }
    // Fills the form from the user and empties both password inputs.
    void setUserData(std::shared_ptr<User> user);

    // The first check of the profile form that the inputs fail, or none.
    std::optional<Problem> checkProfile() const;
    void sendEditRequest(const QString& oldPassword = QString());

protected:
    void onRegisterButtonClick() override;

private:
    std::shared_ptr<User> _userData;
};
