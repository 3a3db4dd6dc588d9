/*
 * Checks the marlo.base QML module from C++: the registration routines run once however many
 * registration objects exist, C++ types are known to QMetaType by their qualified names,
 * uncreatable types report why, Screen can be created, and singletons are either process-wide or
 * owned by each engine. Components are built from inline QML with the module imported as Base, and
 * singletons are fetched from a chosen engine by their registered type id. Four registration
 * objects at namespace scope, two of each kind, are constructed before any test runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QByteArray>
#include <QMetaType>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml>

#include <base/AutoStart.h>
#include <base/CrashDump.h>
#include <base/FileSystem.h>
#include <base/Log.h>
#include <base/MetaTypeInit.h>
#include <base/NotifyListModel.h>
#include <base/NotifySelectionModel.h>
#include <base/Platform.h>
#include <base/PropertyBinding.h>
#include <base/QmlImageProvider.h>
#include <base/QmlMetaTypeInit.h>
#include <base/QmlScreen.h>
#include <base/SignalArgs.h>
#include <base/SystemSleep.h>

#include "MetaTypeInitRuns.h"

namespace {

// Like the units of a program: several hold the registration objects.
const Base::MetaTypeInit s_metaTypesA;
const Base::MetaTypeInit s_metaTypesB;
// Two QML registration objects as well, so a second one of each kind is already present when the
// run counts are read.
const Base::Qml::MetaTypeInit s_qmlA;
const Base::Qml::MetaTypeInit s_qmlB;

// Builds a component from QML text prefixed with the QtQml and module imports and returns the
// created object, owned by the caller and null when creation fails. When error is given and the
// component has errors, it receives the first one's description; otherwise it is left as it was.
std::unique_ptr<QObject> create(QQmlEngine& engine, const QByteArray& body, QString* error = nullptr)
{
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport marlo.base 1.0 as Base\n" + body, QUrl("qrc:/test.qml"));
    std::unique_ptr<QObject> object(component.create());
    if (error && !component.errors().isEmpty())
        *error = component.errors().first().description();
    return object;
}

// Resolves name in marlo.base 1.0 to a type id and asks the engine for that singleton; an unknown
// name is recorded as a failure without stopping the test.
QObject* singleton(QQmlEngine& engine, const char* name)
{
    const int id = qmlTypeId("marlo.base", 1, 0, name);
    EXPECT_GE(id, 0) << name;
    return engine.singletonInstance<QObject*>(id);
}

TEST(QmlModule, RoutinesRunOnceHoweverManyObjectsExist)
{
    // The application object ran what the static objects scheduled; with it
    // alive, a routine scheduled again would run at once.
    EXPECT_EQ(Base::detail::metaTypeRoutineRuns(), 1);
    EXPECT_EQ(Base::detail::qmlMetaTypeRoutineRuns(), 1);
    // Three more objects of each kind; the counts read afterwards must still be one.
    [[maybe_unused]] const Base::MetaTypeInit more[3];
    [[maybe_unused]] const Base::Qml::MetaTypeInit moreQml[3];
    EXPECT_EQ(Base::detail::metaTypeRoutineRuns(), 1);
    EXPECT_EQ(Base::detail::qmlMetaTypeRoutineRuns(), 1);
}

TEST(QmlModule, MetaTypesAreKnownByTheirNames)
{
    // Each case pairs the qualified name with the id taken from the type itself, and the loop
    // checks both lookups, name to id and id to name, so the name must be the one the type was
    // registered under.
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"Base::PropertyBinding::Mode", qMetaTypeId<Base::PropertyBinding::Mode>()},
        {"Base::ListChangedSignalArgs", qMetaTypeId<Base::ListChangedSignalArgs>()},
        {"Base::ListChangedSignalArgs::Action", qMetaTypeId<Base::ListChangedSignalArgs::Action>()},
        {"Base::Platform::Architecture", qMetaTypeId<Base::Platform::Architecture>()},
        {"Base::Platform::WindowsVersion", qMetaTypeId<Base::Platform::WindowsVersion>()},
        {"Base::PropertyChangedSignalArgs", qMetaTypeId<Base::PropertyChangedSignalArgs>()},
        {"Base::SignalArgs", qMetaTypeId<Base::SignalArgs>()},
        {"Base::NotifyListModel::Role", qMetaTypeId<Base::NotifyListModel::Role>()},
        {"Base::NotifySelectionModel::NotifySelectionFlags",
            qMetaTypeId<Base::NotifySelectionModel::NotifySelectionFlags>()},
        {"QQuickImageProvider*", qMetaTypeId<QQuickImageProvider*>()},
        {"Base::FileSystem::Location", qMetaTypeId<Base::FileSystem::Location>()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QMetaType::type(c.name), c.id) << c.name;
        EXPECT_STREQ(QMetaType::typeName(c.id), c.name);
    }
}

TEST(QmlModule, UncreatableTypesSayWhy)
{
    // The messages are compared character for character, spelling included.
    const struct {
        const char* type;
        const char* error;
    } cases[] = {
        {"Action", "Cant'create Base::Action!"},
        {"NotifyListModel", "Cant'create Base::NotifyListModel!"},
        {"NotifySelectionModel", "Cant'create Base::NotifySelectionModel!"},
    };
    QQmlEngine engine;
    for (const auto& c : cases) {
        QString error;
        const auto object = create(engine, QByteArray("Base.") + c.type + " {}\n", &error);
        EXPECT_EQ(object, nullptr) << c.type;
        EXPECT_EQ(error, QString::fromLatin1(c.error));
    }
}

TEST(QmlModule, ScreenIsCreatable)
{
    QQmlEngine engine;
    QString error;
    const auto object = create(engine, "Base.Screen {}\n", &error);
    EXPECT_NE(qobject_cast<Base::Qml::Screen*>(object.get()), nullptr) << error.toStdString();
}

TEST(QmlModule, EnginesShareProcessServicesAndOwnTheOthers)
{
    // The Log instance is read into the table below, so it must exist first; it is initialized
    // only when nothing made it earlier.
    if (!Base::Log::instance())
        Base::Log::initialize({});
    const struct {
        const char* name;
        QObject* shared;  // null: one object per engine
    } cases[] = {
        {"AutoStart", Base::AutoStart::instance()},
        {"Platform", nullptr},
        {"Sandbox", nullptr},
        {"SystemSleep", Base::SystemSleep::instance()},
        {"Version", nullptr},
        {"FileSystem", nullptr},
        {"Transform", nullptr},
        {"CrashDump", Base::CrashDump::instance()},
        {"Log", Base::Log::instance()},
        {"Url", nullptr},
    };

    // The first engine lives on the heap so it can be destroyed halfway while the second one
    // stays.
    auto first = std::make_unique<QQmlEngine>();
    QQmlEngine second;
    // Guarded pointers to the first engine's singletons turn null if those objects are deleted.
    std::vector<QPointer<QObject>> fromFirst;
    for (const auto& c : cases) {
        QObject* a = singleton(*first, c.name);
        QObject* b = singleton(second, c.name);
        ASSERT_NE(a, nullptr) << c.name;
        ASSERT_NE(b, nullptr) << c.name;
        if (c.shared) {
            EXPECT_EQ(a, c.shared) << c.name;
            EXPECT_EQ(b, c.shared) << c.name;
        } else {
            EXPECT_NE(a, b) << c.name;
            // A per-engine singleton has no QObject parent; that it goes with its engine is
            // checked after the first engine is destroyed.
            EXPECT_EQ(a->parent(), nullptr) << c.name;
        }
        fromFirst.emplace_back(a);
    }

    first.reset();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].shared)
            EXPECT_EQ(fromFirst[i].data(), cases[i].shared) << cases[i].name << " went with the engine";
        else
            EXPECT_TRUE(fromFirst[i].isNull()) << cases[i].name << " outlived its engine";
        // The other engine still reaches its own.
        EXPECT_NE(singleton(second, cases[i].name), nullptr) << cases[i].name;
    }
}

}  // namespace
