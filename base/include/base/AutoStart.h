#pragma once

// Whether the application starts with the user's desktop session: a desktop
// entry in ~/.config/autostart, written or removed on request.

#include <QObject>
#include <QString>

#include <base/SafeSingleton.h>

namespace Base {

class AutoStart : public SafeSingleton<AutoStart> {
    Q_OBJECT
    // Fixed for the process; the signal is named only so bindings stay quiet.
    Q_PROPERTY(bool available READ isAvailable NOTIFY autoStartEnabledChanged)
    Q_PROPERTY(bool autoStarted READ isAutoStarted NOTIFY autoStartEnabledChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY autoStartEnabledChanged)

public:
    static bool isAvailable();
    static bool isEnabled();
    // Whether this process was started by the session (with --autostart).
    static bool isAutoStarted();
    // Signals on the instance when the entry really appeared or went.
    static void setEnabled(bool enabled);

signals:
    void autoStartEnabledChanged();

protected:
    explicit AutoStart(QObject* parent = nullptr);
};

namespace Linux {

class LinuxAutoStart {
public:
    LinuxAutoStart() = delete;

    // ~/.config/autostart/<application name>.desktop
    static QString entryPath();
    static bool isEnabled();
    // "--autostart" among the arguments, in any letter case; read once.
    static bool isAutoStarted();
    // Writes or removes the entry; failures leave the state as it was.
    static void setEnabled(bool enabled);

    // The Exec value that starts executablePath at login: a "-bin" program
    // through the ".sh" launcher beside it, with --autostart. The program is
    // quoted by the desktop-entry rules only when its path needs it.
    static QString launchCommand(const QString& executablePath);
};

}  // namespace Linux
}  // namespace Base
