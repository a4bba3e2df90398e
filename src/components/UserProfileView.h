#pragma once

#include "events/EventDispatcher.h"

#include <QWidget>
#include <memory>
#include <vector>

class User;

// The header's card of the current user: avatar and nickname.
class UserProfileView : public QWidget
{
    Q_OBJECT
public:
    explicit UserProfileView(QWidget* parent = nullptr);

    const std::shared_ptr<User>& userData() const { return _userData; }
    void setUserData(std::shared_ptr<User> user);

    QSize sizeHint() const override { return {220, 52}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<User> _userData;
    std::vector<ScopedListener> _listeners;
};
