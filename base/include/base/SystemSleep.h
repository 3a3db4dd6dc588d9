#pragma once

// The user's switch for keeping the computer awake. This platform cannot
// honour it: the switch is stored and shown, but never acts.

#include <QObject>

#include <base/SafeSingleton.h>

namespace Base {

class SystemSleep : public SafeSingleton<SystemSleep> {
    Q_OBJECT
    // Fixed for the process; the signal is named only so bindings stay quiet.
    Q_PROPERTY(bool available READ isAvailable NOTIFY preventingEnabledChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY preventingEnabledChanged)

public:
    static bool isAvailable();
    // The switch, read from the settings store on first use.
    static bool isEnabled();
    // Stores a changed switch and signals it on the instance.
    static void setEnabled(bool enabled);
    // Reloads the switch from the settings store.
    static void restore();
    // Whether the settings store holds the switch at all.
    static bool isSet();
    static bool isPrevented();
    // Would keep the computer awake while condition holds and the switch is
    // on; returns whether it does (never here).
    static bool preventIf(bool condition);

signals:
    void preventingEnabledChanged();

protected:
    explicit SystemSleep(QObject* parent = nullptr);
};

}  // namespace Base
