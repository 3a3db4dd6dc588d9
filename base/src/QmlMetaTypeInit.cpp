#include <base/QmlMetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml>

#include <base/Action.h>
#include <base/AutoStart.h>
#include <base/CrashDump.h>
#include <base/Desktop.h>
#include <base/FileSystem.h>
#include <base/Log.h>
#include <base/MetaTypeInit.h>
#include <base/NetworkReachability.h>
#include <base/NotifyListModel.h>
#include <base/NotifySelectionModel.h>
#include <base/Platform.h>
#include <base/QmlImageProvider.h>
#include <base/QmlScreen.h>
#include <base/Sandbox.h>
#include <base/SystemSleep.h>
#include <base/Transform.h>
#include <base/Url.h>
#include <base/Version.h>

#include "MetaTypeInitRuns.h"
#include "MetaTypeRegistration.h"

// Naming the resource's init function links it in: nothing else in a static
// library would reach the unit rcc generates.
static void initBaseQmlResource()
{
    Q_INIT_RESOURCE(BaseQml);
}

namespace Base::Qml {

namespace {

constexpr const char* uri = "marlo.base";

int s_runs = 0;

// Stateless services: each engine gets a fresh object and deletes it.
template <typename T>
QObject* perEngine(QQmlEngine*, QJSEngine*)
{
    return new T;
}

// Process-wide services outlive every engine.
QObject* applicationOwned(QObject* object)
{
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

template <typename T>
void singleton(const char* name, QObject* (*provider)(QQmlEngine*, QJSEngine*))
{
    qmlRegisterSingletonType<T>(uri, 1, 0, name, provider);
}

void registerQmlTypes()
{
    ++s_runs;
    // The QML type registry outlives application objects; a second
    // application must not register the module twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    Base::detail::registerMetaType<QQuickImageProvider*>("QQuickImageProvider*");
    Base::detail::registerMetaType<FileSystem::Location>("Base::FileSystem::Location");

    singleton<AutoStart>("AutoStart",
        [](QQmlEngine*, QJSEngine*) { return applicationOwned(AutoStart::instance()); });
    singleton<Platform>("Platform", perEngine<Platform>);
    singleton<Sandbox>("Sandbox", perEngine<Sandbox>);
    singleton<SystemSleep>("SystemSleep",
        [](QQmlEngine*, QJSEngine*) { return applicationOwned(SystemSleep::instance()); });
    singleton<Version>("Version", perEngine<Version>);
    singleton<FileSystem>("FileSystem", perEngine<FileSystem>);
    singleton<Desktop>("Desktop", [](QQmlEngine*, QJSEngine*) { return applicationOwned(Desktop::instance()); });
    singleton<Transform>("Transform", perEngine<Transform>);
    singleton<CrashDump>("CrashDump",
        [](QQmlEngine*, QJSEngine*) { return applicationOwned(CrashDump::instance()); });
    // Null until the start-up chain has made the probe.
    singleton<NetworkReachability>("NetworkReachability",
        [](QQmlEngine*, QJSEngine*) { return applicationOwned(NetworkReachability::instance()); });
    singleton<Log>("Log", [](QQmlEngine*, QJSEngine*) { return applicationOwned(Log::instance()); });
    singleton<Url>("Url", perEngine<Url>);

    qmlRegisterUncreatableType<Action>(uri, 1, 0, "Action", QStringLiteral("Cant'create Base::Action!"));
    qmlRegisterUncreatableType<NotifyListModel>(
        uri, 1, 0, "NotifyListModel", QStringLiteral("Cant'create Base::NotifyListModel!"));
    qmlRegisterUncreatableType<NotifySelectionModel>(
        uri, 1, 0, "NotifySelectionModel", QStringLiteral("Cant'create Base::NotifySelectionModel!"));

    qmlRegisterType<Screen>(uri, 1, 0, "Screen");
}

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    if (scheduled.exchange(true))
        return;
    initBaseQmlResource();
    qAddPreRoutine(registerQmlTypes);
}

// The module hands out the value types too.
static const Base::MetaTypeInit s_baseMetaTypes;

}  // namespace Base::Qml

namespace Base::detail {

int qmlMetaTypeRoutineRuns()
{
    return Qml::s_runs;
}

}  // namespace Base::detail
