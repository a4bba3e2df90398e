#pragma once

#include "events/EventDispatcher.h"
#include "skins/Skin.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QVBoxLayout;

// The frame of every dialog: a skinned widget with a title bar (title, optional close button,
// a drag area) and a content holder that each dialog fills with its own controls. A dialog
// never shows or hides itself: it calls close(), which raises the plain event "close" on
// events(); the dialog manager listens and hides or destroys it.
class Popup : public QWidget, public SkinHost
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool showCloseButton READ showCloseButton WRITE setShowCloseButton NOTIFY showCloseButtonChanged)
    Q_PROPERTY(int transitionOffset READ transitionOffset WRITE setTransitionOffset)
public:
    static inline const QString CLOSE = QStringLiteral("close");

    // skinKind: the registry's host kind of the skin; an unknown kind leaves the frame bare.
    explicit Popup(QWidget* parent = nullptr, const QString& skinKind = QStringLiteral("Popup"));
    ~Popup() override;

    // The system's own "close" (not Qt's): raises "close" on events() and does nothing else.
    void close();
    // Where "close" is raised.
    EventDispatcher& events() { return _events; }

    QString title() const { return _title; }
    void setTitle(const QString& title);
    bool showCloseButton() const { return _showCloseButton; }
    void setShowCloseButton(bool value);
    // What the close button runs; by default close().
    void setDefaultCloseFunction(std::function<void()> fn);
    void defaultCloseFunction();
    QString showFooter() const { return _showFooter; }
    void setShowFooter(const QString& value) { _showFooter = value; }
    bool isPopup() const { return _isPopup; }
    void setIsPopup(bool value) { _isPopup = value; }

    // The holder of the dialog's own controls (vertical layout). Never null.
    QWidget* contentGroup() const { return _contentGroup; }
    QVBoxLayout* contentLayout() const;
    QAbstractButton* closeButton() const { return _closeButton; }
    QLabel* titleDisplay() const { return _titleDisplay; }
    QWidget* dragArea() const { return _dragArea; }
    Skin* skin() const { return _skin.get(); }

    // The place the manager gives the dialog; its position is this plus the vertical offset
    // of a running show or hide transition.
    QPoint homePos() const { return _homePos; }
    void setHomePos(const QPoint& pos);
    int transitionOffset() const { return _transitionOffset; }
    void setTransitionOffset(int offset);
    bool isDragging() const { return _dragging; }

Q_SIGNALS:
    void titleChanged();
    void showCloseButtonChanged();
    // The dialog's size changed (the manager re-centres it).
    void resized();

protected:
    void partAdded(const QString& name, QWidget* part) override;
    void partRemoved(const QString& name, QWidget* part) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Qt's own close of the widget would hide it behind the manager's back: it becomes the
    // dialog's "close".
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab go round the dialog's own controls; the focus never walks beneath it.
    bool focusNextPrevChild(bool next) override;

private:
    void refreshCloseButton();
    void refreshTitle();
    void applyPos();
    // Keeps the drag area inside the widget the dialog lies on.
    QPoint clampToParent(const QPoint& pos) const;

    EventDispatcher _events;
    QString _title;
    bool _showCloseButton = true;
    QString _showFooter;
    bool _isPopup = false;
    std::function<void()> _defaultCloseFunction;

    QPointer<QWidget> _contentGroup;
    QPointer<QAbstractButton> _closeButton;
    QPointer<QLabel> _titleDisplay;
    QPointer<QWidget> _dragArea;
    QPointer<QWidget> _footer;
    std::unique_ptr<Skin> _skin;

    QPoint _homePos;
    int _transitionOffset = 0;
    bool _focusTaken = false;
    bool _dragging = false;
    QPoint _grabOffset;
};
