/*
 * Builds the form, checks its inputs and carries one registration request from click to reply. The
 * response listener doubles as the pending flag: while it is active, further clicks are ignored.
 * awaitReply sets both listeners and disables the button, and stopWaiting undoes all of it, so
 * these have to change together or the form stays locked or accepts a second request. The warning
 * and forgotten password screens are reached through the main view, and nothing opens when there
 * is none.
 */
#include "popups/RegisterPopup.h"

#include "MainView.h"
#include "controllers/UsersController.h"
#include "data/Globals.h"
#include "events/ErrorResponseEvent.h"
#include "events/SocketConnectionEvent.h"
#include "net/CommandProxy.h"
#include "popups/EmailPattern.h"
#include "popups/PopupContent.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

RegisterPopup::RegisterPopup(QWidget* parent) : Popup(parent)
{
    setObjectName(QStringLiteral("registerPopup"));
    setTitle(QStringLiteral("Register"));
    build();
}

RegisterPopup::~RegisterPopup() = default;

void RegisterPopup::build()
{
    _registerMailInput = PopupContent::input(this, QStringLiteral("registerMailInput"), QStringLiteral("E-mail"));
    _registerMailInput->setMaxLength(EmailPattern::MAX_LENGTH);
    _registerPasswordInput = PopupContent::input(this, QStringLiteral("registerPasswordInput"), QStringLiteral("Password"),
                                                 true);
    _registerPassword2Input = PopupContent::input(this, QStringLiteral("registerPassword2Input"),
                                                  QStringLiteral("Repeat password"), true);
    _registerNicknameInput = PopupContent::input(this, QStringLiteral("registerNicknameInput"), QStringLiteral("Nickname"));
    _registerFullNameInput = PopupContent::input(this, QStringLiteral("registerFullNameInput"),
                                                 QStringLiteral("Full name (optional)"));

    // The check box has no text of its own; the sentence is a separate label beside it, and its
    // stretch of 1 gives it the rest of the row.
    auto* terms = new QHBoxLayout();
    _termsCheckBox = PopupContent::checkBox(this, QStringLiteral("termsCheckBox"), QString());
    _termsLabel = new QLabel(QStringLiteral("I agree with the Vantrel terms of use"), contentGroup());
    _termsLabel->setObjectName(QStringLiteral("termsLabel"));
    _termsLabel->setTextFormat(Qt::PlainText);
    terms->addWidget(_termsCheckBox);
    terms->addWidget(_termsLabel, 1);
    contentLayout()->addLayout(terms);

    _forgottenPasswordLabel = new LinkLabel(QStringLiteral("Forgotten password?"), contentGroup());
    _forgottenPasswordLabel->setObjectName(QStringLiteral("forgottenPasswordLabel"));
    contentLayout()->addWidget(_forgottenPasswordLabel, 0, Qt::AlignRight);

    _registerButton = PopupContent::button(this, QStringLiteral("registerButton"), QStringLiteral("Register"), true);
    PopupContent::buttonRow(this, {_registerButton});
    // Focus given to the popup as a whole lands in the e-mail field.
    setFocusProxy(_registerMailInput);

    connect(_registerButton, &QPushButton::clicked, this, [this] { onRegisterButtonClick(); });
    connect(_forgottenPasswordLabel, &LinkLabel::clicked, this, [] {
        if (auto* view = MainView::instance())
            view->showForgottenPasswordScreen();
    });
}

// Returns at the first failure, so the order of the checks decides which warning is shown when
// several inputs are wrong. Texts are taken as typed, without trimming. The full name is optional
// and is not looked at.
std::optional<RegisterPopup::Problem> RegisterPopup::checkRegistration() const
{
    const QString mail = _registerMailInput->text();
    const QString password = _registerPasswordInput->text();
    const QString password2 = _registerPassword2Input->text();
    if (mail.isEmpty())
        return MAIL_EMPTY;
    if (!EmailPattern::contains(mail))
        return MAIL_INVALID;
    if (password.isEmpty())
        return PASSWORD_EMPTY;
    // With a minimum of 6, "abcde" (5 characters) stops here with code 112, while "abcdef" goes on
    // to the comparison with the repeated password.
    if (password.size() < MIN_PASSWORD_LENGTH)
        return PASSWORD_SHORT;
    if (password2.isEmpty())
        return PASSWORD2_EMPTY;
    if (password != password2)
        return PASSWORDS_DIFFER;
    if (_registerNicknameInput->text().isEmpty())
        return NICKNAME_EMPTY;
    if (!_termsCheckBox->isChecked())
        return TERMS_NOT_AGREED;
    return std::nullopt;
}

void RegisterPopup::warn(const Problem& problem)
{
    if (auto* view = MainView::instance())
        view->showWarningScreen(problem.code, problem.text);
}

// The pending test comes first, so a click during a request neither repeats the checks nor sends
// again.
void RegisterPopup::onRegisterButtonClick()
{
    if (isWaitingForReply())
        return;
    if (const auto problem = checkRegistration()) {
        warn(*problem);
        return;
    }
    sendRegisterRequest();
}

void RegisterPopup::sendRegisterRequest()
{
    // Checked before waiting starts: without a controller nothing could be sent, and the form
    // stays usable.
    auto users = Globals::usersController();
    if (!users)
        return;
    // Listening starts before the request goes out, so a reply raised during the call itself is
    // not missed.
    awaitReply();
    users->registerUser(_registerMailInput->text(), _registerPasswordInput->text(), _registerFullNameInput->text(),
                        _registerNicknameInput->text());
}

void RegisterPopup::awaitReply()
{
    auto users = Globals::usersController();
    if (!users)
        return;
    // Holding this listener is what makes isWaitingForReply true. An event of another class under
    // the same type is ignored, and the form keeps waiting.
    _responseListener = users->listen(ErrorResponseEvent::ERROR_RESPONSE, [this](Event& e) {
        if (auto* reply = dynamic_cast<ErrorResponseEvent*>(&e))
            onErrorResponse(*reply);
    });
    // A dropped connection brings no reply, so it ends the wait too; otherwise the button would
    // stay disabled until the form is shown again.
    if (auto proxy = Globals::commandProxy())
        _disconnectedListener = proxy->socketConnection().listen(SocketConnectionEvent::DISCONNECTED,
                                                                 [this](Event&) { stopWaiting(); });
    _registerButton->setEnabled(false);
}

void RegisterPopup::stopWaiting()
{
    _responseListener.reset();
    _disconnectedListener.reset();
    _registerButton->setEnabled(true);
}

void RegisterPopup::onErrorResponse(const ErrorResponseEvent& event)
{
    stopWaiting(); // one request, one reply
    // The wait has already ended here, so the form is usable again in both cases. On any other id
    // it stays open with its inputs as typed, ready to be corrected and sent again.
    if (event.errorId == QLatin1String("0")) {
        close();
        return;
    }
    if (auto* view = MainView::instance())
        view->showWarningScreen(event.errorId, event.errorDescription);
}

void RegisterPopup::showEvent(QShowEvent* event)
{
    Popup::showEvent(event);
    // Opened again: a reply that never came does not lock the form.
    if (isWaitingForReply())
        stopWaiting();
}
