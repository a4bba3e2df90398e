/*
 * Stands in for the main view and turns each screen request into a line of text, kept in call
 * order. Events raised on its stage go to a separate list, so tests can check the two
 * independently.
 */
#include "support/RecordingMainView.h"

#include "data/Globals.h"

RecordingMainView::RecordingMainView(bool registerAsView)
{
    // Only these three types are recorded; an event of another type raised on the stage leaves no
    // trace.
    for (const QString& type : {USER_LOGGED_IN, USER_LOGGED_IN_CONFLICT, GO_OFFLINE})
        _stage.addEventListener(type, [this](Event& e) { _stageEvents.append(e.type()); });
    if (registerAsView)
        Globals::setView(this);
}

RecordingMainView::~RecordingMainView() = default;

void RecordingMainView::hideAllLoginScreens(const QStringList& exceptions)
{
    _lastHideExceptions = exceptions;
    _calls.append(QStringLiteral("hideAllLoginScreens(") + exceptions.join(u',') + QStringLiteral(")"));
}

void RecordingMainView::showIncorrectLoginScreen()
{
    _calls.append(QStringLiteral("showIncorrectLoginScreen()"));
}

void RecordingMainView::showLoginConflictScreen()
{
    _calls.append(QStringLiteral("showLoginConflictScreen()"));
}

void RecordingMainView::showYouWereKickedScreen()
{
    _calls.append(QStringLiteral("showYouWereKickedScreen()"));
}

void RecordingMainView::showYouKickedYourselfScreen()
{
    _calls.append(QStringLiteral("showYouKickedYourselfScreen()"));
}

int RecordingMainView::count(const QString& operation) const
{
    int n = 0;
    // The added parenthesis makes the whole name match: "hideAllLoginScreens" counts
    // "hideAllLoginScreens(a,b)", while "hideAll" counts nothing.
    for (const QString& call : _calls)
        if (call.startsWith(operation + u'('))
            ++n;
    return n;
}

// Resets the records only; the stage listeners stay attached, so recording goes on.
void RecordingMainView::clear()
{
    _calls.clear();
    _lastHideExceptions.clear();
    _stageEvents.clear();
}
