#pragma once

#include "events/EventDispatcher.h"
#include "popups/Popup.h"

#include <QString>
#include <optional>

class ErrorResponseEvent;
class LinkLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The registration form. Its checks run in order and the first that fails opens the warning
// dialog with its code; when all pass the request goes to the users controller and the form
// waits for its one reply: "0" closes the form, anything else is shown in the warning dialog.
// The submit button takes no second press while a reply is pending; it is usable again on the
// reply, when the connection drops and when the form is opened again.
class RegisterPopup : public Popup
{
    Q_OBJECT
public:
    // A failed check: its code and its sentence.
    struct Problem
    {
        QString code;
        QString text;
    };

    explicit RegisterPopup(QWidget* parent = nullptr);
    ~RegisterPopup() override;

    // The first check of the registration form that the inputs fail, or none.
    std::optional<Problem> checkRegistration() const;
    // Whether a request waits for its reply.
    bool isWaitingForReply() const { return _responseListener.active(); }

    QLineEdit* registerMailInput() const { return _registerMailInput; }
    QLineEdit* registerPasswordInput() const { return _registerPasswordInput; }
    QLineEdit* registerPassword2Input() const { return _registerPassword2Input; }
    QLineEdit* registerNicknameInput() const { return _registerNicknameInput; }
    QLineEdit* registerFullNameInput() const { return _registerFullNameInput; }
    QCheckBox* termsCheckBox() const { return _termsCheckBox; }
    QLabel* termsLabel() const { return _termsLabel; }
    LinkLabel* forgottenPasswordLabel() const { return _forgottenPasswordLabel; }
    QPushButton* registerButton() const { return _registerButton; }

    static inline const Problem MAIL_EMPTY{QStringLiteral("101"), QStringLiteral("Please enter email address.")};
    static inline const Problem MAIL_INVALID{QStringLiteral("102"), QStringLiteral("Please enter valid email address.")};
    static inline const Problem PASSWORD_EMPTY{QStringLiteral("111"), QStringLiteral("Please enter password.")};
    static inline const Problem PASSWORD_SHORT{QStringLiteral("112"),
                                               QStringLiteral("Please enter password longer than 5 symbols.")};
    static inline const Problem PASSWORD2_EMPTY{QStringLiteral("113"), QStringLiteral("Please repeat your password.")};
    static inline const Problem PASSWORDS_DIFFER{QStringLiteral("114"),
                                                 QStringLiteral("Please make sure that both passwords match.")};
    static inline const Problem NICKNAME_EMPTY{QStringLiteral("121"), QStringLiteral("Please enter nickname.")};
    static inline const Problem TERMS_NOT_AGREED{QStringLiteral("141"), QStringLiteral("You mus agree with Vantrel terms.")};
    static constexpr int MIN_PASSWORD_LENGTH = 6;

protected:
    virtual void onRegisterButtonClick();
    void sendRegisterRequest();
    // Listens for the one reply to the request about to be sent.
    void awaitReply();
    void onErrorResponse(const ErrorResponseEvent& event);
    // Opens the warning dialog with a failed check.
    static void warn(const Problem& problem);
    void showEvent(QShowEvent* event) override;

    QLineEdit* _registerMailInput;
    QLineEdit* _registerPasswordInput;
    QLineEdit* _registerPassword2Input;
    QLineEdit* _registerNicknameInput;
    QLineEdit* _registerFullNameInput;
    QCheckBox* _termsCheckBox;
    QLabel* _termsLabel;
    LinkLabel* _forgottenPasswordLabel;
    QPushButton* _registerButton;

private:
    void build();
    void stopWaiting();

    ScopedListener _responseListener;
    ScopedListener _disconnectedListener;
};
