#pragma once

#include "panels/VtPanel.h"

#include <QList>
#include <QPointer>

class HSliderDouble;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The form of a new custom game (or of a game against the computer): name, password, time and
// rating range, edited in place on the record the main view hands it. Create hands the record
// to the games controller (once: the button stays disabled afterwards); cancel drops it.
class CreateCustomGamePanel : public VtPanel
{
    Q_OBJECT
public:
    static constexpr int RATING_MINIMUM = 0;
    static constexpr int RATING_MAXIMUM = 3000;
    static constexpr int RATING_STEP = 50;
    static constexpr int MINUTE_MS = 60 * 1000;

    explicit CreateCustomGamePanel(QWidget* parent = nullptr);
    ~CreateCustomGamePanel() override;

    QLineEdit* gameName() const { return _gameName; }
    QLineEdit* passwordInput() const { return _passwordInput; }
    QSlider* timeSlider() const { return _timeSlider; }
    HSliderDouble* ratingSlider() const { return _ratingSlider; }
    QPushButton* createGameButton() const { return _createGameButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    QWidget* group(int n) const { return _groups.value(n - 1); }
    QWidget* hoveredGroup() const { return _hoveredGroup; }

    // The split of the rating slider for a rating: the rating rounded down to a whole hundred.
    static int baseRating(int rating);

    void onCreateGameButtonClick();
    void onCancelButtonClick();

protected:
    void bindGameData(const std::shared_ptr<Game>& game) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* addGroup(const QString& caption, QWidget* input, QLabel* valueLabel = nullptr);
    // Record to inputs; guarded so that the inputs' own notifications do not write back.
    void readRecord();
    void writeName();
    void writePassword();
    void writeDuration();
    void writeRatings();
    void refreshValueTexts();

    QLineEdit* _gameName = nullptr;
    QLineEdit* _passwordInput = nullptr;
    QSlider* _timeSlider = nullptr;
    HSliderDouble* _ratingSlider = nullptr;
    QLabel* _timeValue = nullptr;
    QLabel* _ratingValue = nullptr;
    QPushButton* _createGameButton = nullptr;
    QPushButton* _cancelButton = nullptr;
    QList<QWidget*> _groups;
    QPointer<QWidget> _hoveredGroup;
    QLabel* _titleLabel = nullptr;
    bool _syncing = false;
};
