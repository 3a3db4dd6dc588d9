#include <notification/MetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QMetaType>
#include <QQmlEngine>
#include <QtQml>

#include <notification/Center.h>
#include <notification/Notification.h>
#include <notification/NotificationsFilter.h>

// Naming the resource's functions links it in: nothing else in a static
// library would reach the unit rcc generates.
static void initNotificationQmlResource()
{
    Q_INIT_RESOURCE(NotificationQml);
}

static void cleanupNotificationQmlResource()
{
    Q_CLEANUP_RESOURCE(NotificationQml);
}

namespace Notification {
namespace {

constexpr const char* uri = "marlo.notification";

// Registers T under name unless the name already stands for T, so a routine
// run again by a new application object adds nothing.
template <typename T>
void registerMetaType(const char* name)
{
    if (QMetaType::type(name) != qMetaTypeId<T>())
        qRegisterMetaType<T>(name);
}

void registerTypes()
{
    // The QML type registry outlives application objects.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    registerMetaType<NotificationType::Type>("Notification::Type");
    registerMetaType<NotificationType::Type>("const ::Notification::Type");
    // The name the centre's invokable uses for its argument.
    registerMetaType<NotificationType::Type>("::Notification::NotificationType::Type");

    registerMetaType<Action*>(QMetaObject::normalizedType("Notification::Action *").constData());
    registerMetaType<Notification*>(QMetaObject::normalizedType("Notification::Notification *").constData());

    registerMetaType<Center*>("Notification::Center *");
    registerMetaType<NotificationsFilter*>("NotificationsFilter *");
    qmlRegisterUncreatableType<NotificationsFilter>(uri, 1, 0, "NotificationsFilter",
                                                    QStringLiteral("Cant'create Filter!"));

    registerMetaType<NewNotificationsFilter*>("NewNotificationsFilter *");
    qmlRegisterUncreatableType<NewNotificationsFilter>(uri, 1, 0, "NewNotificationsFilter",
                                                       QStringLiteral("Cant'create Filter!"));

    qmlRegisterUncreatableMetaObject(NotificationType::staticMetaObject, uri, 1, 0, "NotificationType",
                                     QStringLiteral("Cant'create NotificationType enum!"));

    qmlRegisterSingletonType<Center>(uri, 1, 0, "Center", [](QQmlEngine*, QJSEngine*) -> QObject* {
        Center* center = Base::SafeSingleton<Center>::instance();
        if (center)
            QQmlEngine::setObjectOwnership(center, QQmlEngine::CppOwnership);
        return center;
    });
}

// Registers the resource while the program is loaded.
struct Resource {
    Resource() { initNotificationQmlResource(); }
    ~Resource() { cleanupNotificationQmlResource(); }
};

const Resource s_resource;

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    if (scheduled.exchange(true))
        return;
    qAddPreRoutine(registerTypes);
}

const MetaTypeInit s_metaTypeInit;

}  // namespace Notification
