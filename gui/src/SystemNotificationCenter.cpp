/*
 * Every query here answers false and authorize and deliver do nothing, so system notifications,
 * their sound and delay, and dark mode all read as unavailable; the constructor still registers
 * SystemNotification with the meta-type system.
 */
#include <gui/SystemNotificationCenter.h>
#include <gui/SystemTheme.h>

namespace Gui {

SystemNotificationCenter::SystemNotificationCenter(QObject* parent)
    : SafeSingleton(parent)
{
    // deliver() is reached through the meta-object system too.
    qRegisterMetaType<SystemNotification>("Gui::SystemNotification");
}

bool SystemNotificationCenter::isAvailable()
{
    return false;
}

bool SystemNotificationCenter::isSoundSupported()
{
    return false;
}

bool SystemNotificationCenter::isDelaySupported()
{
    return false;
}

bool SystemNotificationCenter::isAuthorized()
{
    return false;
}

void SystemNotificationCenter::authorize()
{
}

void SystemNotificationCenter::deliver(const SystemNotification&)
{
}

bool SystemTheme::isDarkMode()
{
    return false;
}

}  // namespace Gui
