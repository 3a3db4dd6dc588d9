/*
 * Makes this library's QML resources and types available once per process. The first MetaTypeInit
 * object loads the resources and queues registerQmlTypes to run when the QCoreApplication is
 * constructed; later objects do nothing. registerQmlTypes registers the feedback singletons, the
 * proxy view model metatypes and two uncreatable types, counting every call in s_runs while
 * registering only on the first.
 */
#include <apputils/QmlMetaTypeInit.h>

#include <atomic>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QtQml>

#include <apputils/ProxyViewModel.h>
#include <apputils/SetupProxyViewModel.h>
#include <feedback/Analytics.h>
#include <feedback/Communication.h>
#include <feedback/MetaTypeInit.h>
#include <feedback/NewsCenter.h>

// Naming the resources' init functions links them in from the static library.
static void initAppUtilsResources()
{
    Q_INIT_RESOURCE(AppUtilsQml);
    Q_INIT_RESOURCE(AppUtilsViews);
}

namespace AppUtils::Qml {

namespace {

int s_runs = 0;

template <class T>
QObject* processInstance()
{
    // Analytics and NewsCenter are process-wide instances; C++ ownership keeps the QML engine from
    // deleting them when the engine is destroyed.
    T* object = T::instance();
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void registerQmlTypes()
{
    ++s_runs;
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    constexpr const char* feedbackUri = "marlo.feedback";
    qmlRegisterSingletonType<Feedback::Communication>(
        feedbackUri, 1, 0, "Communication",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new Feedback::Communication; });
    qRegisterMetaType<AppUtils::Qml::ProxyViewModel::ProxyType>();
    qRegisterMetaType<AppUtils::Qml::ProxyViewModel*>("AppUtils::Qml::ProxyViewModel *");
    qRegisterMetaType<AppUtils::Qml::SetupProxyViewModel*>("AppUtils::Qml::SetupProxyViewModel *");
    qmlRegisterSingletonType<Feedback::Analytics>(
        feedbackUri, 1, 0, "Analytics",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return processInstance<Feedback::Analytics>(); });
    qmlRegisterSingletonType<Feedback::NewsCenter>(
        feedbackUri, 1, 0, "NewsCenter",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return processInstance<Feedback::NewsCenter>(); });
    qmlRegisterUncreatableMetaObject(AuthStateNamespace::staticMetaObject, "marlo.application", 1, 0, "AuthState",
                                     QStringLiteral("Cant'create AuthState!"));
    qmlRegisterUncreatableType<Feedback::NewsContentAbstractItem>(
        feedbackUri, 1, 0, "NewsContentAbstractItem", QStringLiteral("Cant'create NewsContentAbstractItem!"));
}

}  // namespace

void MetaTypeInit::initResources()
{
    initAppUtilsResources();
}

MetaTypeInit::MetaTypeInit()
{
    static std::atomic<bool> scheduled{false};
    // exchange returns the previous value, so only the first constructor, on any thread, gets past
    // here.
    if (scheduled.exchange(true))
        return;
    initResources();
    qAddPreRoutine(registerQmlTypes);
}

int MetaTypeInit::registrationRuns()
{
    // Counts calls of registerQmlTypes, repeated ones included, not registrations.
    return s_runs;
}

}  // namespace AppUtils::Qml

static const Feedback::MetaTypeInit s_feedbackMetaTypes;
