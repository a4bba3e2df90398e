/*
 * Edits a game record before it is created, keeping the input fields and the record in step both
 * ways. Input signals go to the write methods, which set the record; its change events go to
 * readRecord, which sets the inputs. The shared _syncing flag stops one direction from setting off
 * the other. The create button hands the bound record to the games controller, and the cancel
 * button asks the main view to close the screen. Rows are kept in _groups, which also drives the
 * hover highlight.
 */
#include "panels/CreateCustomGamePanel.h"

#include "MainView.h"
#include "controllers/GamesController.h"
#include "controllers/UsersController.h"
#include "controls/HSliderDouble.h"
#include "data/Game.h"
#include "data/Globals.h"
#include "data/User.h"
#include "events/PropertyChangeEvent.h"
#include "panels/LobbyLook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

CreateCustomGamePanel::CreateCustomGamePanel(QWidget* parent) : VtPanel(Binds::GameData, parent)
{
    setObjectName(QStringLiteral("createCustomGamePanel"));
    setShowInTabBar(true);
    setTitle(QStringLiteral("Create Game"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    _titleLabel = LobbyLook::title(title(), this);
    outer->addWidget(_titleLabel);
    QWidget* box = LobbyLook::box(this);
    outer->addWidget(box);
    outer->addStretch(1);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(2);

    _gameName = new QLineEdit(box);
    _gameName->setObjectName(QStringLiteral("gameName"));
    _gameName->setMaxLength(64);
    _passwordInput = new QLineEdit(box);
    _passwordInput->setObjectName(QStringLiteral("passwordInput"));
    _passwordInput->setEchoMode(QLineEdit::Password); // what is typed never shows
    _passwordInput->setPlaceholderText(QStringLiteral("No password"));
    _timeSlider = new QSlider(Qt::Horizontal, box);
    _timeSlider->setObjectName(QStringLiteral("timeSlider"));
    // The slider counts whole minutes; readRecord raises the upper end for a longer game.
    _timeSlider->setRange(1, 90);
    _timeSlider->setSingleStep(1);
    _timeSlider->setPageStep(5);
    _timeValue = LobbyLook::value(QString(), box, QStringLiteral("timeValue"));
    _ratingSlider = new HSliderDouble(box);
    _ratingSlider->setObjectName(QStringLiteral("ratingSlider"));
    _ratingValue = LobbyLook::value(QString(), box, QStringLiteral("ratingValue"));
    for (QLineEdit* e : {_gameName, _passwordInput})
        e->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #BBBBBB;border-radius:4px;padding:5px;font-size:14px;}"
                                        "QLineEdit:focus{border-color:#A8B409;}"));

    // The order of these calls numbers the rows from 1. bindGameData hides rows 2 and 4 by number,
    // so Password must stay second and Ratings fourth.
    col->addWidget(addGroup(QStringLiteral("Name"), _gameName));
    col->addWidget(addGroup(QStringLiteral("Password"), _passwordInput));
    col->addWidget(addGroup(QStringLiteral("Time"), _timeSlider, _timeValue));
    col->addWidget(addGroup(QStringLiteral("Ratings"), _ratingSlider, _ratingValue));
    col->addWidget(addGroup(QStringLiteral("Type"), LobbyLook::value(QStringLiteral("Standard"), box)));

    auto* buttons = new QWidget(box);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(8, 10, 8, 4);
    row->addStretch();
    _cancelButton = LobbyLook::button(QStringLiteral("CANCEL"), buttons, QStringLiteral("cancelButton"),
                                      QStringLiteral("grey"));
    _createGameButton = LobbyLook::button(QStringLiteral("CREATE"), buttons, QStringLiteral("createGameButton"));
    row->addWidget(_cancelButton);
    row->addWidget(_createGameButton);
    // This row bypasses addGroup, so it joins the list, takes the next number and gets the event
    // filter by hand; otherwise it would not highlight.
    _groups << buttons;
    buttons->setObjectName(QStringLiteral("group6"));
    buttons->installEventFilter(this);
    col->addWidget(buttons);

    // Connected last, so setting up the widgets above, such as the range that moves the time
    // slider from 0 to 1, calls no write method.
    connect(_createGameButton, &QPushButton::clicked, this, &CreateCustomGamePanel::onCreateGameButtonClick);
    connect(_cancelButton, &QPushButton::clicked, this, &CreateCustomGamePanel::onCancelButtonClick);
    connect(_gameName, &QLineEdit::textChanged, this, &CreateCustomGamePanel::writeName);
    connect(_passwordInput, &QLineEdit::textChanged, this, &CreateCustomGamePanel::writePassword);
    connect(_timeSlider, &QSlider::valueChanged, this, &CreateCustomGamePanel::writeDuration);
    connect(_ratingSlider, &HSliderDouble::valueCommitted, this, &CreateCustomGamePanel::writeRatings);
}

CreateCustomGamePanel::~CreateCustomGamePanel() = default;

QWidget* CreateCustomGamePanel::addGroup(const QString& caption, QWidget* input, QLabel* valueLabel)
{
    auto* group = new QWidget(input->parentWidget());
    // The number comes from the rows added so far: the first sees size 0 and becomes group1. The
    // names must be unique because the hover style selects by them.
    group->setObjectName(QStringLiteral("group%1").arg(_groups.size() + 1));
    group->setAttribute(Qt::WA_StyledBackground, true);
    // Makes Qt send the hover events that eventFilter listens for.
    group->setAttribute(Qt::WA_Hover, true);
    group->installEventFilter(this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(8, 8, 8, 8);
    QLabel* label = LobbyLook::caption(caption, group);
    label->setFixedWidth(90);
    row->addWidget(label);
    input->setParent(group);
    row->addWidget(input, 1);
    if (valueLabel) {
        valueLabel->setParent(group);
        valueLabel->setFixedWidth(110);
        valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(valueLabel);
    }
    _groups << group;
    return group;
}

// Rounds down to a full hundred: 1234 gives 1200 and 1000 stays 1000. The floor matters below
// zero, where -50 gives -100 while integer division would give 0.
int CreateCustomGamePanel::baseRating(int rating)
{
    return int(std::floor(rating / 100.0)) * 100;
}

void CreateCustomGamePanel::bindGameData(const std::shared_ptr<Game>& game)
{
    if (!game)
        return;
    const bool computer = game->useAIPlayers();
    if (computer)
        setTitle(QStringLiteral("Play vs Computer"));
    _titleLabel->setText(title());
    // A game against the computer has no password and no rating range.
    group(2)->setVisible(!computer);
    group(4)->setVisible(!computer);
    // Any property change re-reads the whole record, whichever property it was.
    keep(game->listen(PropertyChangeEvent::PROPERTY_CHANGE, [this](Event&) { readRecord(); }));
    // The listener reports later changes only, so the current values are read once here.
    readRecord();
}

// Copies the record into the inputs. It does nothing while _syncing is set, which is the case when
// a write method is changing the record and its change event comes back here.
void CreateCustomGamePanel::readRecord()
{
    const auto& game = gameData();
    if (!game || _syncing)
        return;
    _syncing = true;
    // Text is set only when it differs, because setText moves the cursor to the end and would
    // disturb someone typing.
    if (_gameName->text() != game->name())
        _gameName->setText(game->name());
    if (_passwordInput->text() != game->password())
        _passwordInput->setText(game->password());
    // Rounds to the nearest minute and shows at least 1: 1.5 minutes shows as 2, and a duration of
    // 0 as 1. The record keeps its exact duration, since writeDuration is blocked here.
    const int minutes = std::max(1, int(std::lround(game->duration() / double(MINUTE_MS))));
    // A game of 120 minutes raises the maximum to 120; otherwise the slider would clamp it to 90.
    if (minutes > _timeSlider->maximum())
        _timeSlider->setMaximum(minutes);
    _timeSlider->setValue(minutes);
    // Bounds and split first, so that the values are limited by the right ones: the split at the
    // player's base rating keeps the defaults (base - 200, base + 200) as they are.
    const auto users = Globals::usersController();
    // Without a signed-in user the split is placed as for a rating of 1000.
    const int rating = users && users->currentUser() ? users->currentUser()->rating() : 1000;
    // The bounds widen when the record lies outside the usual range, so that its values fit.
    _ratingSlider->setMinimum(std::min(RATING_MINIMUM, game->minRating()));
    _ratingSlider->setMaximum(std::max(RATING_MAXIMUM, game->maxRating()));
    _ratingSlider->setSnapInterval(RATING_STEP);
    _ratingSlider->setCenterLimiterValue(baseRating(rating));
    _ratingSlider->setValue(game->minRating());
    _ratingSlider->setValue2(game->maxRating());
    _syncing = false;
    // The sliders signal only real changes, so the texts are refreshed here even if nothing moved.
    refreshValueTexts();
}

// Writes only edits made by the user: while readRecord fills the box the flag is set and the
// signal is ignored. The flag is raised around the setter so that the resulting change event does
// not re-enter readRecord.
void CreateCustomGamePanel::writeName()
{
    if (!_syncing && gameData()) {
        _syncing = true;
        gameData()->setName(_gameName->text());
        _syncing = false;
    }
}

void CreateCustomGamePanel::writePassword()
{
    if (!_syncing && gameData()) {
        _syncing = true;
        gameData()->setPassword(_passwordInput->text());
        _syncing = false;
    }
}

void CreateCustomGamePanel::writeDuration()
{
    if (!_syncing && gameData()) {
        _syncing = true;
        gameData()->setDuration(_timeSlider->value() * MINUTE_MS);
        _syncing = false;
    }
    // Outside the guard, so the text follows the slider when readRecord moves it too.
    refreshValueTexts();
}

// Both limits are written under one guard. Otherwise the event from setMinRating could run
// readRecord, which would put the old maximum back on the slider before value2 is read.
void CreateCustomGamePanel::writeRatings()
{
    if (!_syncing && gameData()) {
        _syncing = true;
        gameData()->setMinRating(int(std::lround(_ratingSlider->value())));
        // When the second thumb holds no value, the record keeps its maximum.
        if (SliderMath::has(_ratingSlider->value2()))
            gameData()->setMaxRating(int(std::lround(_ratingSlider->value2())));
        _syncing = false;
    }
    refreshValueTexts();
}

void CreateCustomGamePanel::refreshValueTexts()
{
    _timeValue->setText(QStringLiteral("%1 min").arg(_timeSlider->value()));
    const auto& game = gameData();
    if (!game)
        return;
    // Equal limits mean no restriction and show as "Everyone"; 800 and 1200 show as "800 - 1200".
    _ratingValue->setText(game->minRating() == game->maxRating()
                              ? QStringLiteral("Everyone")
                              : QStringLiteral("%1 - %2").arg(game->minRating()).arg(game->maxRating()));
}

void CreateCustomGamePanel::onCreateGameButtonClick()
{
    if (!_createGameButton->isEnabled())
        return;
    // Disabled before the request goes out, so that a second click cannot create the game twice.
    _createGameButton->setEnabled(false);
    // A copy of the shared pointer, not a reference, keeps the game alive during the call even if
    // the panel is bound to another one meanwhile.
    const auto game = gameData();
    if (const auto games = Globals::gamesController(); games && game)
        games->createCustomGame(game);
}

void CreateCustomGamePanel::onCancelButtonClick()
{
    if (auto* view = MainView::instance())
        view->closeCreateNewGameScreen(gameData());
}

// Highlights the row under the mouse, one at a time, by setting and clearing its style sheet.
// Enter and hover events are treated alike, so getting both for one row does no harm.
bool CreateCustomGamePanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && _groups.contains(w)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
            // The next row may be entered before the old one reports its leave. The old one is
            // cleared here, and its late leave is then ignored because _hoveredGroup has moved on.
            if (_hoveredGroup && _hoveredGroup != w)
                _hoveredGroup->setStyleSheet(QString());
            _hoveredGroup = w;
            // Selecting by object name keeps the background on the row itself and off the labels
            // and inputs inside it.
            w->setStyleSheet(QStringLiteral("QWidget#%1{background:#F6F8DE;border-radius:6px;}").arg(w->objectName()));
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave) {
            if (_hoveredGroup == w) {
                w->setStyleSheet(QString());
                _hoveredGroup = nullptr;
            }
        }
    }
    // The event is only observed, so the base class decides whether it goes on to the row.
    return VtPanel::eventFilter(watched, event);
}
