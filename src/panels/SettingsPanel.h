#pragma once

#include "panels/VtPanel.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QSlider;

// The settings screen: sounds on or off and the volume, kept in step (unticking sounds moves
// the slider to 0 and keeps the volume; the slider at 0 unticks sounds), an inert colour
// choice, and Save. Only the player's own changes run those rules, never the screen's. The
// values live in the screen for the life of the process; nothing else reads them.
class SettingsPanel : public VtPanel
{
    Q_OBJECT
public:
    static constexpr int VOLUME_MAX = 100;

    explicit SettingsPanel(QWidget* parent = nullptr);
    ~SettingsPanel() override;

    bool userSounds() const { return _userSounds; }
    double userVolume() const { return _userVolume; }
    // The row under the pointer (group1 to group5), or none.
    QWidget* hoveredGroup() const { return _hoveredGroup; }

    QCheckBox* soundsCheckBox() const { return _soundsCheckBox; }
    QCheckBox* colorCheckBox() const { return _colorCheckBox; }
    QSlider* volumeSlider() const { return _volumeSlider; }
    QAbstractButton* saveButton() const { return _saveButton; }
    const QList<QWidget*>& groups() const { return _groups; }

Q_SIGNALS:
    void userSoundsChanged();
    void userVolumeChanged();
    void hoveredGroupChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onSoundsToggled(bool checked);
    void onVolumeMoved(int value);
    void onSave();
    void setHoveredGroup(QWidget* group);
    void setSliderQuietly(int value);
    void setSoundsQuietly(bool checked);

    bool _userSounds = true;
    double _userVolume = 70;
    bool _selfChange = false;
    QPointer<QWidget> _hoveredGroup;
    QList<QWidget*> _groups;
    QLabel* _titleDisplay = nullptr;
    QCheckBox* _soundsCheckBox = nullptr;
    QCheckBox* _colorCheckBox = nullptr;
    QSlider* _volumeSlider = nullptr;
    QAbstractButton* _saveButton = nullptr;
};
