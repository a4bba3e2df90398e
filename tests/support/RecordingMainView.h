#pragma once

#include "data/IMainView.h"

#include <QString>
#include <QStringList>

// A main view that only records what the core asks of it: each call as one entry
// ("hideAllLoginScreens(a,b)", "showIncorrectLoginScreen()", ...) and each event raised on its
// stage. Registers itself as Globals::view() when asked to, and leaves the registry on destruction.
class RecordingMainView : public IMainView
{
public:
    explicit RecordingMainView(bool registerAsView = true);
    ~RecordingMainView() override;

    void hideAllLoginScreens(const QStringList& exceptions = QStringList()) override;
    void showIncorrectLoginScreen() override;
    void showLoginConflictScreen() override;
    void showYouWereKickedScreen() override;
    void showYouKickedYourselfScreen() override;
    EventDispatcher& stage() override { return _stage; }

    // Every call in order.
    const QStringList& calls() const { return _calls; }
    // How many calls of that operation (by name, without arguments).
    int count(const QString& operation) const;
    // The exceptions of the last hideAllLoginScreens call.
    const QStringList& lastHideExceptions() const { return _lastHideExceptions; }
    // The types of the events raised on the stage ("userLoggedIn", "userLoggedInConflict", "goOffline").
    const QStringList& stageEvents() const { return _stageEvents; }
    void clear();

private:
    EventDispatcher _stage;
    QStringList _calls;
    QStringList _lastHideExceptions;
    QStringList _stageEvents;
};
