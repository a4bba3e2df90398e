#pragma once

#include "skins/ControlSkin.h"

#include <QColor>
#include <QPixmap>
#include <optional>

// The header toggle that opens the main menu: one picture, no label. In the selected states the
// picture wears a drop shadow; in the others none.
class MainMenuButtonSkin : public ControlSkin
{
    Q_OBJECT
public:
    MainMenuButtonSkin();
    bool pictureHasShadow() const;
    QWidget* picture() const { return _picture; }
    void paint(QPainter& painter, const QRect& rect) override;
    QString lookOf(const QString& state) const override;

protected:
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;

private:
    QPointer<QWidget> _picture;
};

// The header toggle of the settings screen: a rectangle, a gear picture and the label; in each
// selected state the label takes a colour of that state, in the others its styled colour.
class SettingsButtonSkin : public ControlSkin
{
    Q_OBJECT
public:
    SettingsButtonSkin();
    static QColor styledLabelColor() { return QColor(0xEC, 0xEC, 0xEC); }
    QColor labelColor() const;
    void paint(QPainter& painter, const QRect& rect) override;
    QString lookOf(const QString& state) const override;

protected:
    void createParts() override;
    void enterState(const QString& oldState, const QString& newState) override;
};

// The user card's log-out button: a rectangle, a picture and the label, alike in every state.
class LogOutButtonSkin : public ControlSkin
{
    Q_OBJECT
public:
    LogOutButtonSkin();
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// The user card's edit button: the button is its label.
class EditButtonSkin : public ControlSkin
{
    Q_OBJECT
public:
    EditButtonSkin();
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// The close button of dialogs and queue screens: a label of the skin's own (the host's label
// never shows). Disabled, the whole skin is at alpha 0.5 and the label's background changes.
class CloseButtonSkin : public ControlSkin
{
    Q_OBJECT
public:
    CloseButtonSkin();
    static QString labelText() { return QStringLiteral("\u2715"); }
    double alpha() const;
    QColor labelBackground() const;
    void paint(QPainter& painter, const QRect& rect) override;
    QString lookOf(const QString& state) const override;
};

// A button on a tilted picture, with a drop shadow that rises to alpha 1 while pressed.
class TiltSkinBase : public ControlSkin
{
    Q_OBJECT
public:
    using ControlSkin::ControlSkin;
    static constexpr double SHADOW_BASE_ALPHA = 0.45;
    double shadowAlpha() const;
    // The picture under the label in the current state.
    virtual QPixmap currentPicture() const = 0;
    void paint(QPainter& painter, const QRect& rect) override;

protected:
    void createParts() override;
};

// Two pictures made lazily: the first for "disabled", the second for "up", "over" and "down".
class TiltButtonSkin : public TiltSkinBase
{
    Q_OBJECT
public:
    TiltButtonSkin();
    double cornerRadius = 4;
    double scale = 1;
    bool firstPictureMade() const { return _first.has_value(); }
    bool secondPictureMade() const { return _second.has_value(); }
    // 1 or 2: which of the two pictures the current state shows.
    int currentPictureIndex() const;
    QPixmap currentPicture() const override;
    QString lookOf(const QString& state) const override;

protected:
    void enterState(const QString& oldState, const QString& newState) override;

private:
    std::optional<QPixmap> _first;
    std::optional<QPixmap> _second;
};

// One picture; "disabled" swaps in a second bound picture.
class UpTiltButtonSkin : public TiltSkinBase
{
    Q_OBJECT
public:
    UpTiltButtonSkin();
    QPixmap currentPicture() const override;
    QString currentPictureName() const;
    QString lookOf(const QString& state) const override;

protected:
    virtual QString usualPicture() const { return QStringLiteral("upTiltButtonGreen_201x47"); }
    virtual QString disabledPicture() const { return QStringLiteral("upTiltButtonGray_201x47"); }
};

class DownTiltButtonSkin : public UpTiltButtonSkin
{
    Q_OBJECT
public:
    DownTiltButtonSkin() = default;

protected:
    QString usualPicture() const override { return QStringLiteral("downTiltButtonRed_201x47"); }
    QString disabledPicture() const override { return QStringLiteral("downTiltButtonGray_201x47"); }
};
