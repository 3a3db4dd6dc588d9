/*
 * Keeps a persisted "prevent sleep" preference in QSettings, while the preventing itself is
 * unavailable: isAvailable, isPrevented and preventIf always return false. The preference is
 * loaded on first read or write through restore. setEnabled emits on the singleton instance if one
 * exists, then stores the value.
 */
#include <base/SystemSleep.h>

#include <QSettings>

namespace Base {
namespace {

const QString preventSleepKey = QStringLiteral("Settings/preventSleep");

// Process-wide, used from the GUI thread only.
bool enabled = false;
bool initialized = false;

}  // namespace

SystemSleep::SystemSleep(QObject* parent) : SafeSingleton<SystemSleep>(parent) {}

bool SystemSleep::isAvailable()
{
    return false;
}

bool SystemSleep::isEnabled()
{
    // Reads the stored preference once, with false when it was never set.
    if (!initialized)
        restore();
    return enabled;
}

void SystemSleep::setEnabled(bool value)
{
    if (!initialized)
        restore();
    // Setting the current value neither emits nor writes to settings.
    if (value == enabled)
        return;
    enabled = value;
    if (SystemSleep* object = instance())
        emit object->preventingEnabledChanged();
    QSettings().setValue(preventSleepKey, value);
}

void SystemSleep::restore()
{
    enabled = QSettings().value(preventSleepKey, false).toBool();
    initialized = true;
}

bool SystemSleep::isSet()
{
    // Tells whether the key was ever stored, apart from the cached value.
    return QSettings().contains(preventSleepKey);
}

bool SystemSleep::isPrevented()
{
    if (!initialized)
        restore();
    return false;
}

bool SystemSleep::preventIf(bool /*condition*/)
{
    return false;
}

}  // namespace Base
