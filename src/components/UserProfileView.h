#pragma once

#include "events/EventDispatcher.h"

#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
class User;

// The picture of the user card: an avatar address (drawn through the avatar loader) or a
// picture of its own. A loaded picture larger than the box in either direction is scaled down
// to fit it, keeping its proportions; a smaller one is shown at its own size, centred, and
// clipped to the box.
class AvatarDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit AvatarDisplay(QWidget* parent = nullptr);

    // A QString (an address) or a QPixmap.
    const QVariant& source() const { return _source; }
    void setSource(const QVariant& source);
    // What is drawn now (the loaded picture, or the default one while it loads).
    QPixmap shownPicture() const;

    // Where a picture of that size is drawn in a box of that size.
    static QRect fittedRect(const QSize& picture, const QSize& box);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariant _source;
};

// The header's card of the logged-in player: avatar, nickname, flag, country and rating, and
// the log-out and profile buttons, which open their dialogs through the main view. It follows
// the user's "avatarURL", "nickname" and "rating"; the edit button shows for a registered user
// only. Every part is optional (withParts false builds none; a test may add its own).
class UserProfileView : public QWidget
{
    Q_OBJECT
public:
    explicit UserProfileView(QWidget* parent = nullptr, bool withParts = true);
    ~UserProfileView() override;

    const std::shared_ptr<User>& userData() const { return _userData; }
    void setUserData(std::shared_ptr<User> user);

    // What the look shows.
    const QVariant& image() const { return _image; }
    const QString& userName() const { return _userName; }
    const QPixmap& flag() const { return _flag; }
    void setFlag(const QPixmap& flag);
    const QString& country() const { return _country; }
    void setCountry(const QString& country);
    const QString& rating() const { return _rating; }

    // Parts, made by the constructor or given later (a button given late follows the rule at once).
    AvatarDisplay* imageDisplay() const { return _imageDisplay; }
    QLabel* userNameDisplay() const { return _userNameDisplay; }
    QLabel* ratingDisplay() const { return _ratingDisplay; }
    QAbstractButton* editButton() const { return _editButton; }
    QAbstractButton* logOutButton() const { return _logOutButton; }
    void setEditButton(QAbstractButton* button);
    void setLogOutButton(QAbstractButton* button);

    QSize sizeHint() const override { return {370, 56}; }

Q_SIGNALS:
    void imageChanged();
    void userNameChanged();
    void ratingChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateCard();
    void applyEditButtonRule();
    void refreshParts();
    void onLogOutClicked();
    void onEditClicked();

    std::shared_ptr<User> _userData;
    std::vector<ScopedListener> _listeners;
    QVariant _image;
    QString _userName;
    QPixmap _flag;
    QString _country;
    QString _rating;

    QPointer<AvatarDisplay> _imageDisplay;
    QPointer<QLabel> _userNameDisplay;
    QPointer<QLabel> _flagDisplay;
    QPointer<QLabel> _countryDisplay;
    QPointer<QLabel> _ratingDisplay;
    QPointer<QLabel> _ratingCaption;
    QPointer<QAbstractButton> _editButton;
    QPointer<QAbstractButton> _logOutButton;
};
