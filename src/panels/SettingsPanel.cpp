/*
 * Builds the settings rows and keeps the sounds box and the volume slider in step. A change by the
 * player arrives through toggled or valueChanged, updates the stored value, emits its signal and
 * then adjusts the other control. That adjustment goes through the "quietly" setters, which raise
 * _selfChange so that the slot it triggers returns at once. Separately, an event filter on the
 * rows tracks which one is under the pointer and repaints the old and the new one.
 */
#include "panels/SettingsPanel.h"

#include "MainView.h"
#include "data/locale/Locale.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {
// A row of the screen; it paints the highlight while it is the hovered row.
class SettingsGroup : public QWidget
{
public:
    SettingsGroup(const QString& name, QWidget* parent) : QWidget(parent)
    {
        setObjectName(name);
        // Makes Qt send HoverEnter and HoverLeave to the row; the panel's event filter acts on
        // them.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(52);
    }
    // Written by SettingsPanel::setHoveredGroup, which must call update() after it, since a plain
    // field triggers no repaint.
    bool highlighted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), highlighted ? QColor(0x48, 0x48, 0x48) : QColor(0x3C, 0x3C, 0x3C));
        p.setPen(QColor(0x2A, 0x2A, 0x2A));
        // The last pixel row inside the widget: y is 51 for the fixed height of 52.
        p.drawLine(0, height() - 1, width(), height() - 1); // the separator line
    }
};

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Set before the text, so that markup characters in a caption show as typed.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("QLabel { color: #ECECEC; font-size: 15px; }"));
    return label;
}

const QString CHECK_STYLE = QStringLiteral(
    "QCheckBox { color: #ECECEC; font-size: 15px; spacing: 10px; }"
    "QCheckBox::indicator { width: 20px; height: 20px; border: 2px solid #8A8A8A; border-radius: 3px; background: #2A2A2A; }"
    "QCheckBox::indicator:checked { background: #CFD530; border-color: #CFD530; }");
} // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : VtPanel(Binds::Nothing, parent)
{
    setObjectName(QStringLiteral("settingsPanel"));
    setTitle(QStringLiteral("Settings"));
    // May be null, and its texts may be empty; in both cases the captions below fall back to
    // English words.
    const auto locale = Locale::current();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(0);
    _titleDisplay = new QLabel(this);
    _titleDisplay->setObjectName(QStringLiteral("titleDisplay"));
    _titleDisplay->setTextFormat(Qt::PlainText);
    // Read once: a later setTitle does not change this label.
    _titleDisplay->setText(title().toUpper());
    _titleDisplay->setStyleSheet(
        QStringLiteral("QLabel { color: #CFD530; font-size: 24px; font-weight: bold; padding-bottom: 14px; }"));
    column->addWidget(_titleDisplay);

    // Names count from 1 but the list from 0, so group1 is _groups[0] and group5 is _groups[4].
    // eventFilter and setHoveredGroup rely on this list holding nothing but SettingsGroup objects.
    for (int i = 1; i <= 5; ++i) {
        auto* group = new SettingsGroup(QStringLiteral("group%1").arg(i), this);
        group->installEventFilter(this);
        _groups << group;
        column->addWidget(group);
    }
    auto rowOf = [](QWidget* group) {
        // Constructing the layout with the row as parent installs it there, and a widget takes
        // only one layout, so call this once per row.
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(16, 0, 16, 0);
        return row;
    };

    // 1: sounds.
    _soundsCheckBox = new QCheckBox(QStringLiteral("Sounds"), _groups[0]);
    _soundsCheckBox->setObjectName(QStringLiteral("soundsCheckBox"));
    _soundsCheckBox->setStyleSheet(CHECK_STYLE);
    rowOf(_groups[0])->addWidget(_soundsCheckBox);
    // 2: volume.
    auto* volumeRow = rowOf(_groups[1]);
    volumeRow->addWidget(caption(QStringLiteral("Volume"), _groups[1]));
    _volumeSlider = new QSlider(Qt::Horizontal, _groups[1]);
    _volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    _volumeSlider->setRange(0, VOLUME_MAX);
    _volumeSlider->setFixedWidth(260);
    _volumeSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 6px; background: #2A2A2A; border-radius: 3px; }"
        "QSlider::sub-page:horizontal { background: #CFD530; border-radius: 3px; }"
        "QSlider::handle:horizontal { width: 18px; margin: -7px 0; background: #ECECEC; border-radius: 9px; }"));
    volumeRow->addStretch(1);
    volumeRow->addWidget(_volumeSlider);
    // 3: colour (it has no effect).
    _colorCheckBox = new QCheckBox(locale && !locale->color().isEmpty() ? locale->color() : QStringLiteral("Color"),
                                   _groups[2]);
    _colorCheckBox->setObjectName(QStringLiteral("colorCheckBox"));
    _colorCheckBox->setStyleSheet(CHECK_STYLE);
    rowOf(_groups[2])->addWidget(_colorCheckBox);
    // 4: empty. 5: Save.
    auto* saveRow = rowOf(_groups[4]);
    auto* save = new QPushButton(locale && !locale->save().isEmpty() ? locale->save() : QStringLiteral("Save"), _groups[4]);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setFixedSize(140, 36);
    save->setStyleSheet(QStringLiteral("QPushButton { color: #2A2A2A; background: #CFD530; border: none; border-radius: 4px;"
                                       " font-size: 15px; font-weight: bold; } QPushButton:hover { background: #DDE340; }"));
    _saveButton = save;
    saveRow->addStretch(1);
    saveRow->addWidget(save);
    column->addStretch(1);

    // The controls take their start values before the slots are connected. With the defaults, the
    // box is ticked and the slider stands at 70.
    setSoundsQuietly(_userSounds);
    setSliderQuietly(_userSounds ? int(std::lround(_userVolume)) : 0);
    connect(_soundsCheckBox, &QCheckBox::toggled, this, &SettingsPanel::onSoundsToggled);
    connect(_volumeSlider, &QSlider::valueChanged, this, &SettingsPanel::onVolumeMoved);
    connect(_saveButton, &QAbstractButton::clicked, this, &SettingsPanel::onSave);
}

SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::setSliderQuietly(int value)
{
    // setValue emits valueChanged before it returns, so the flag is up while onVolumeMoved runs.
    // Without it, moving the slider to 0 for muted sounds would store 0 and lose the volume.
    // Putting back the previous value, not plain false, keeps an outer quiet change quiet.
    const bool was = std::exchange(_selfChange, true);
    _volumeSlider->setValue(value);
    _selfChange = was;
}

void SettingsPanel::setSoundsQuietly(bool checked)
{
    // The same guard for the tick box: otherwise onSoundsToggled would run and set the slider
    // again while the player is dragging it.
    const bool was = std::exchange(_selfChange, true);
    _soundsCheckBox->setChecked(checked);
    _selfChange = was;
}

void SettingsPanel::onSoundsToggled(bool checked)
{
    if (_selfChange)
        return;
    if (_userSounds != checked) {
        _userSounds = checked;
        // Goes out before the slider is moved, so a handler that reads the slider still sees its
        // old position.
        Q_EMIT userSoundsChanged();
    }
    // _userVolume is not touched here. With a volume of 70, unticking moves the slider to 0, and
    // ticking again brings it back to 70.
    setSliderQuietly(_userSounds ? int(std::lround(_userVolume)) : 0);
}

void SettingsPanel::onVolumeMoved(int value)
{
    if (_selfChange)
        return;
    // The slider delivers whole numbers from 0 to VOLUME_MAX, which a double holds exactly, so
    // comparing with != is reliable.
    if (_userVolume != value) {
        _userVolume = value;
        Q_EMIT userVolumeChanged();
    }
    // Dragging from 70 to 0 clears the tick, and dragging from 0 to 35 sets it.
    setSoundsQuietly(_userVolume > 0);
}

void SettingsPanel::onSave()
{
    // Nothing is stored or sent: the screen gives way to the custom games list.
    if (MainView* view = MainView::instance())
        view->closeSettingsScreen();
    else
        setVisible(false);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* group = qobject_cast<QWidget*>(watched);
    // The membership test must come first: it is what makes the static_cast to SettingsGroup in
    // setHoveredGroup valid.
    if (group && _groups.contains(group)) {
        // One entry can arrive as both Enter and HoverEnter; setHoveredGroup ignores the repeat. A
        // leave counts only for the row that is still the hovered one, so a late leave from group1
        // cannot clear group2.
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
            setHoveredGroup(group);
        else if ((event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) && _hoveredGroup == group)
            setHoveredGroup(nullptr);
    }
    // The event is only observed. Returning true here would keep it from the row itself.
    return VtPanel::eventFilter(watched, event);
}

void SettingsPanel::setHoveredGroup(QWidget* group)
{
    if (_hoveredGroup == group)
        return;
    // Null when no row was hovered, or when the row has been destroyed, because _hoveredGroup is a
    // QPointer.
    if (auto* old = static_cast<SettingsGroup*>(_hoveredGroup.data())) {
        old->highlighted = false;
        old->update();
    }
    _hoveredGroup = group;
    if (auto* now = static_cast<SettingsGroup*>(group)) {
        now->highlighted = true;
        now->update();
    }
    // Sent after the field and both highlights are updated, so handlers see the new row; it is
    // also sent when the pointer leaves for no row.
    Q_EMIT hoveredGroupChanged();
}

void SettingsPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x34, 0x34, 0x34)); // the background picture
}
