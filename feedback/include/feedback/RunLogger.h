#pragma once

// Counts the launches, reports them with the platform and, once a run, the
// screen to analytics, and opens the thanks page one second after the first
// launch of a version new to this user (or after the agreement is accepted).

#include <QDateTime>

#include <base/SafeSingleton.h>

namespace Feedback {

class RunLogger : public Base::SafeSingleton<RunLogger> {
    Q_OBJECT
public:
    static void initialize(bool thanksPageEnabled, bool eventsEnabled);
    // Launches including this one; read once per run.
    Q_INVOKABLE static int runCount();
    static QDateTime startDateTime();

protected:
    RunLogger() = default;

private slots:
    void onFocusWindowChanged();
};

}  // namespace Feedback
