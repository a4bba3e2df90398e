/*
 * Shows the time above the date and keeps both current from one repeating timer. The constructor
 * builds the labels and formatters first and calls start() last, since start() writes the texts at
 * once. Each tick goes to updateTexts(), which asks _now for the moment, formats it and passes the
 * result to write().
 */
#include "components/ClockView.h"

#include "data/locale/Locale.h"
#include "utils/Formatters.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

ClockView::ClockView(QWidget* parent, bool withParts) : QWidget(parent), _now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("clockView"));
    if (withParts) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        _clockTextView = new QLabel(this);
        _clockTextView->setObjectName(QStringLiteral("clockTextView"));
        _clockTextView->setTextFormat(Qt::PlainText);
        _clockTextView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        _clockTextView->setStyleSheet(QStringLiteral("QLabel { color: #ECECEC; font-size: 20px; font-weight: bold; }"));
        _dateTextView = new QLabel(this);
        _dateTextView->setObjectName(QStringLiteral("dateTextView"));
        _dateTextView->setTextFormat(Qt::PlainText);
        _dateTextView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        _dateTextView->setStyleSheet(QStringLiteral("QLabel { color: #9A9A9A; font-size: 12px; }"));
        column->addStretch(1);
        column->addWidget(_clockTextView);
        column->addWidget(_dateTextView);
        column->addStretch(1);
        // The patterns are bound now: the locale's, else the usual ones.
        const auto locale = Locale::current();
        const QString clock = locale && !locale->clockFormat().isEmpty() ? locale->clockFormat()
                                                                         : Formatters::DEFAULT_CLOCK_FORMAT;
        const QString date = locale && !locale->dateFormat().isEmpty() ? locale->dateFormat() : DEFAULT_DATE_FORMAT;
        // The formatters are made once here, so a locale that changes later does not alter the
        // patterns.
        _clockFormatter.emplace(clock);
        _dateFormatter.emplace(date);
    }
    start();
}

ClockView::~ClockView() = default;

void ClockView::setTimeSource(TimeSource source)
{
    // An empty source falls back to the local clock, since calling an empty std::function would
    // throw.
    _now = source ? std::move(source) : TimeSource([] { return QDateTime::currentDateTime(); });
}

void ClockView::start()
{
    // A second call keeps the one timer and its connection; starting it again takes up the current
    // interval.
    if (!_timer) {
        _timer = new QTimer(this);
        _timer->setObjectName(QStringLiteral("clockTimer"));
        connect(_timer, &QTimer::timeout, this, &ClockView::updateTexts);
    }
    _timer->start(int(_updateInterval));
    updateTexts();
}

void ClockView::write(QLabel* label, const QString& text)
{
    // At 10 ms there are about 6000 updates a minute for one change of an H:mm text, so equal
    // texts are skipped.
    if (label && label->text() != text)
        label->setText(text);
}

void ClockView::updateTexts()
{
    // One reading serves both labels, so time and date agree at midnight.
    const QDateTime now = _now();
    if (_clockTextView)
        write(_clockTextView, _clockFormatter ? _clockFormatter->format(now) : QString());
    if (_dateTextView)
        write(_dateTextView, _dateFormatter ? _dateFormatter->format(now) : QString());
}
