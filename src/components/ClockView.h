#pragma once

#include "utils/DateTimeFormatter.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include <QLabel>
class QTimer;

// The header clock: the time above the date, refreshed on a fast timer (every 10 ms by default,
// so a new minute shows at once). Each text is written only when it changes. Its parts are all
// optional: a missing text is passed over, a missing formatter writes the empty text.
class ClockView : public QWidget
{
    Q_OBJECT
public:
    using TimeSource = std::function<QDateTime()>;

    // withParts: build the two texts and the two formatters (the locale's clockFormat and
    // dateFormat, else "H:mm" and "EEEE, dd.MM.y"); without, a test fills the parts itself.
    explicit ClockView(QWidget* parent = nullptr, bool withParts = true);
    ~ClockView() override;

    // Milliseconds between updates; read by start() only.
    unsigned updateInterval() const { return _updateInterval; }
    void setUpdateInterval(unsigned value) { _updateInterval = value; }

    // Makes a timer of updateInterval that repeats without end, starts it and updates at once.
    // The constructor calls it.
    void start();
    // Takes the current date and time and writes the texts.
    void updateTexts();

    QLabel* clockTextView() const { return _clockTextView; }
    QLabel* dateTextView() const { return _dateTextView; }
    void setClockTextView(QLabel* label) { _clockTextView = label; }
    void setDateTextView(QLabel* label) { _dateTextView = label; }
    const std::optional<DateTimeFormatter>& clockFormatter() const { return _clockFormatter; }
    const std::optional<DateTimeFormatter>& dateFormatter() const { return _dateFormatter; }
    void setClockFormatter(std::optional<DateTimeFormatter> f) { _clockFormatter = std::move(f); }
    void setDateFormatter(std::optional<DateTimeFormatter> f) { _dateFormatter = std::move(f); }

    QTimer* timer() const { return _timer; }
    // Where the current date and time come from (the local clock unless replaced).
    void setTimeSource(TimeSource source);

    static inline const QString DEFAULT_DATE_FORMAT = QStringLiteral("EEEE, dd.MM.y");

private:
    static void write(QLabel* label, const QString& text);

    unsigned _updateInterval = 10;
    QTimer* _timer = nullptr;
    TimeSource _now;
    QPointer<QLabel> _clockTextView;
    QPointer<QLabel> _dateTextView;
    std::optional<DateTimeFormatter> _clockFormatter;
    std::optional<DateTimeFormatter> _dateFormatter;
};
