/*
 * Shows a user's avatar, name, flag, country and rating with edit and log-out buttons. Changes of
 * the user reach updateCard(), which works out the values, signals those that differ and lets
 * refreshParts() copy them into the child widgets. The avatar travels as a QVariant holding either
 * a URL string or a ready pixmap, and AvatarDisplay chooses by that type whether to ask
 * AvatarLoader. The buttons only open screens of the main view.
 */
#include "components/UserProfileView.h"

#include "MainView.h"
#include "components/AvatarLoader.h"
#include "controllers/GamesController.h"
#include "controls/HeaderButton.h"
#include "data/Globals.h"
#include "data/User.h"
#include "data/UserLogInType.h"
#include "data/locale/Locale.h"
#include "events/PropertyChangeEvent.h"
#include "primitives/Bitmaps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// --- AvatarDisplay

AvatarDisplay::AvatarDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imageDisplay"));
    // The loader is shared, so this reports downloads for other widgets too; only the URL shown
    // here causes a repaint.
    connect(AvatarLoader::instance(), &AvatarLoader::pictureReady, this, [this](const QString& url) {
        if (_source.typeId() == QMetaType::QString && _source.toString() == url)
            update();
    });
}

void AvatarDisplay::setSource(const QVariant& source)
{
    _source = source;
    if (_source.typeId() == QMetaType::QString)
        AvatarLoader::instance()->picture(_source.toString()); // starts the download
    update();
}

// The loader is asked again at each paint, so a finished download needs no more than an update()
// to appear.
QPixmap AvatarDisplay::shownPicture() const
{
    if (_source.typeId() == QMetaType::QString)
        return AvatarLoader::instance()->picture(_source.toString());
    return _source.value<QPixmap>();
}

// Shrinks a picture that is too large but never enlarges a small one; both are centred. In a 48 x
// 48 box, 100 x 50 becomes 48 x 24 at (0, 12), while 20 x 20 keeps its size at (14, 14).
QRect AvatarDisplay::fittedRect(const QSize& picture, const QSize& box)
{
    if (picture.isEmpty() || box.isEmpty())
        return QRect();
    if (picture.width() > box.width() || picture.height() > box.height()) {
        const QSize scaled = picture.scaled(box, Qt::KeepAspectRatio);
        return QRect(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    }
    return QRect(QPoint((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2), picture);
}

void AvatarDisplay::paintEvent(QPaintEvent*)
{
    const QPixmap picture = shownPicture();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    // Layout works in logical pixels: a 96-pixel picture with device pixel ratio 2 counts as 48
    // and is not shrunk.
    const QSize own = picture.deviceIndependentSize().toSize();
    p.drawPixmap(fittedRect(own, size()), picture);
}

// --- UserProfileView

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Nicknames and countries are shown literally; with automatic format detection a label could
    // take them for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

} // namespace

UserProfileView::UserProfileView(QWidget* parent, bool withParts) : QWidget(parent)
{
    setObjectName(QStringLiteral("userProfileView"));
    // Without parts the view still works out its values and emits its signals; refreshParts()
    // skips the widgets that do not exist.
    if (!withParts) {
        updateCard();
        return;
    }
    // Only the children take clicks.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    _imageDisplay = new AvatarDisplay(this);
    _imageDisplay->setFixedSize(48, 48);
    row->addWidget(_imageDisplay);

    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    _userNameDisplay = makeLabel(this, QStringLiteral("userNameDisplay"),
                                 QStringLiteral("QLabel { color: #ECECEC; font-size: 15px; font-weight: bold; }"));
    _userNameDisplay->setMinimumWidth(60);
    auto* place = new QHBoxLayout;
    place->setSpacing(5);
    _flagDisplay = new QLabel(this);
    _flagDisplay->setObjectName(QStringLiteral("flagDisplay"));
    _flagDisplay->setFixedSize(24, 16);
    _countryDisplay = makeLabel(this, QStringLiteral("countryDisplay"),
                                QStringLiteral("QLabel { color: #9A9A9A; font-size: 12px; }"));
    place->addWidget(_flagDisplay);
    place->addWidget(_countryDisplay, 1);
    who->addStretch(1);
    who->addWidget(_userNameDisplay);
    who->addLayout(place);
    who->addStretch(1);
    row->addLayout(who, 1);
    row->addSpacing(10); // first separator

    auto* score = new QVBoxLayout;
    score->setSpacing(0);
    const auto locale = Locale::current();
    _ratingCaption = makeLabel(this, QStringLiteral("ratingCaption"),
                               QStringLiteral("QLabel { color: #9A9A9A; font-size: 11px; }"));
    // The English word stands in when there is no locale or its text is empty; the two buttons
    // below do the same.
    _ratingCaption->setText(locale && !locale->rating().isEmpty() ? locale->rating() : QStringLiteral("Rating"));
    _ratingCaption->setAlignment(Qt::AlignHCenter);
    _ratingDisplay = makeLabel(this, QStringLiteral("ratingDisplay"),
                               QStringLiteral("QLabel { color: #CFD530; font-size: 17px; font-weight: bold; }"));
    _ratingDisplay->setAlignment(Qt::AlignHCenter);
    score->addStretch(1);
    score->addWidget(_ratingCaption);
    score->addWidget(_ratingDisplay);
    score->addStretch(1);
    row->addLayout(score);
    row->addSpacing(10); // second separator

    auto* actions = new QVBoxLayout;
    actions->setSpacing(2);
    auto* edit = new HeaderButton(this);
    edit->setObjectName(QStringLiteral("editButton"));
    edit->setText(locale && !locale->edit().isEmpty() ? locale->edit() : QStringLiteral("Edit"));
    edit->setFixedSize(72, 24);
    auto* logOut = new HeaderButton(this);
    logOut->setObjectName(QStringLiteral("logOutButton"));
    logOut->setText(locale && !locale->logOut().isEmpty() ? locale->logOut() : QStringLiteral("Log out"));
    logOut->setFixedSize(72, 24);
    actions->addWidget(edit);
    actions->addWidget(logOut);
    row->addLayout(actions);
    setEditButton(edit);
    setLogOutButton(logOut);
    // Comes last, so that the labels and buttons it fills already exist.
    updateCard();
}

UserProfileView::~UserProfileView() = default;

void UserProfileView::setUserData(std::shared_ptr<User> user)
{
    // Setting the same user again does nothing; changes inside that user arrive through the
    // listener.
    if (user.get() == _userData.get())
        return;
    // The old user's listener goes first, so that user can no longer update a card that shows
    // another.
    _listeners.clear();
    _userData = std::move(user);
    if (_userData)
        _listeners.push_back(_userData->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event& e) {
            // The cast is unchecked and relies on PROPERTY_CHANGE being sent with a
            // PropertyChangeEvent.
            const QString& name = static_cast<PropertyChangeEvent&>(e).property();
            if (name == QLatin1String("avatarURL") || name == QLatin1String("nickname") || name == QLatin1String("rating"))
                updateCard();
        }));
    updateCard();
}

void UserProfileView::setFlag(const QPixmap& flag)
{
    _flag = flag;
    refreshParts();
}

void UserProfileView::setCountry(const QString& country)
{
    _country = country;
    refreshParts();
}

void UserProfileView::setEditButton(QAbstractButton* button)
{
    if (_editButton)
        _editButton->disconnect(this);
    _editButton = button;
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, &UserProfileView::onEditClicked);
    // The user may have been set before the button, so the rule is applied at once.
    applyEditButtonRule();
}

void UserProfileView::setLogOutButton(QAbstractButton* button)
{
    if (_logOutButton)
        _logOutButton->disconnect(this);
    _logOutButton = button;
    if (button)
        connect(button, &QAbstractButton::clicked, this, &UserProfileView::onLogOutClicked);
}

// Picks the avatar in three steps: the "unknown" picture without a user, the user's URL if it is
// not empty, otherwise the default picture. With no Bitmaps instance the two built-in pictures
// become an empty value.
void UserProfileView::updateCard()
{
    const Bitmaps* bitmaps = Bitmaps::instance();
    QVariant image;
    if (!_userData)
        image = bitmaps ? QVariant::fromValue(bitmaps->avatar_Unknown) : QVariant();
    else if (const QString url = _userData->avatarURL().value_or(QString()); !url.isEmpty())
        image = url;
    else
        image = bitmaps ? QVariant::fromValue(bitmaps->avatar_Default) : QVariant();
    // Pixmaps are compared by cache key, which tells them apart without looking at pixels. A
    // change between URL and pixmap already shows in the type.
    const bool imageChange = image.typeId() != _image.typeId()
                             || (image.typeId() == QMetaType::QString
                                     ? image.toString() != _image.toString()
                                     : image.value<QPixmap>().cacheKey() != _image.value<QPixmap>().cacheKey());
    // Stored before the signal, so a slot that reads the image gets the new one. Name and rating
    // follow the same order.
    _image = image;
    if (imageChange)
        Q_EMIT imageChanged();
    if (_userData) {
        if (_userName != _userData->nickname()) {
            _userName = _userData->nickname();
            Q_EMIT userNameChanged();
        }
        const QString rating = QString::number(_userData->rating());
        if (_rating != rating) {
            _rating = rating;
            Q_EMIT ratingChanged();
        }
        applyEditButtonRule();
    }
    refreshParts();
}

// Only registered users see the edit button. Both the button and the user are needed, and either
// may be set first, so setEditButton() and updateCard() both call this.
void UserProfileView::applyEditButtonRule()
{
    if (_editButton && _userData)
        _editButton->setVisible(_userData->loginType() == UserLogInType::REGISTERED);
}

// Copies all values each time, changed or not, so every setter can call it without knowing which
// widgets exist.
void UserProfileView::refreshParts()
{
    if (_imageDisplay)
        _imageDisplay->setSource(_image);
    if (_userNameDisplay)
        _userNameDisplay->setText(_userName);
    if (_ratingDisplay)
        _ratingDisplay->setText(_rating);
    if (_flagDisplay)
        _flagDisplay->setPixmap(_flag);
    if (_countryDisplay)
        _countryDisplay->setText(_country);
}

void UserProfileView::paintEvent(QPaintEvent*)
{
    // The two separators, before the rating and before the buttons.
    if (!_ratingCaption || !_logOutButton)
        return;
    QPainter p(this);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    const int top = 8, bottom = height() - 8;
    // Both lines take their x from the laid-out children, so they follow the layout when the card
    // is resized. geometry() is relative to the parent, so the log-out button must be a direct
    // child of this view for its line to fall in the right place.
    const int first = _ratingCaption->geometry().left() - 9;
    const int second = _logOutButton->geometry().left() - 6;
    p.drawLine(first, top, first, bottom);
    p.drawLine(second, top, second, bottom);
}

void UserProfileView::onLogOutClicked()
{
    const auto games = Globals::gamesController();
    // A missing games controller counts as not playing.
    const bool playing = games && !games->getRunningGames().empty();
    MainView* view = MainView::instance();
    if (!view)
        return;
    // Nothing is logged out here; the click only opens the question that suits the state, with a
    // separate one while a game is running.
    if (playing)
        view->showDoYouWanToLogOutWhilePlayingScreen();
    else
        view->showDoYouWanToLogOutScreen();
}

void UserProfileView::onEditClicked()
{
    if (MainView* view = MainView::instance())
        view->showEditProfileScreen();
}
