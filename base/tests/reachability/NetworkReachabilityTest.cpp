// The QObject front: settings, signal order and thread, singleton access.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>

#include <base/NetworkReachability.h>
#include <base/QmlMetaTypeInit.h>
#include <marlo/http/HttpApplicationContext.h>

#include "NetworkReachabilityProbe.h"
#include "PoolTestKit.h"
#include "TestServer.h"

namespace {

// Registers the QML module's types so the singleton test can find NetworkReachability by id.
const Base::Qml::MetaTypeInit s_qml;

using namespace std::chrono_literals;
using Base::NetworkReachability;
using marlo::http::test::TestServer;

// Thirty seconds in milliseconds, the longest a test waits for one signal.
constexpr int signalWaitMs = 30000;

class NetworkReachabilityTest : public ::testing::Test {
protected:
    // The organization and application names decide where QSettings keeps the url setting;
    // hour-long waits leave one check per test unless it asks for more; the server answers every
    // request with 204.
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("MarloTest");
        QCoreApplication::setApplicationName("ReachabilityTest");
        Base::NetworkReachabilityTimings timings;
        timings.reachableWait = 1h;
        timings.unreachableWait = 1h;
        Base::detail::setNetworkReachabilityTimings(timings);
        context.userAgent("FrontTest/1.0");
        server.fallback([](const auto&) { return marlo::http::test::response(204); });
    }

    // Removes the url setting and restores the default timings, so no test's values reach the
    // next.
    void TearDown() override
    {
        QSettings().remove("NetworkReachability/url");
        Base::detail::setNetworkReachabilityTimings({});
    }

    static void pointSettingAt(const std::string& url)
    {
        QSettings().setValue("NetworkReachability/url", QString::fromStdString(url));
    }

    // The runtime comes before the context, whose executor it supplies, and is destroyed after it.
    marlo::test::Runtime runtime;
    marlo::http::HttpApplicationContext context{runtime.executor()};
    TestServer server;
};

TEST_F(NetworkReachabilityTest, TheSettingReplacesTheBuiltInAddress)
{
    pointSettingAt(server.url("/from-settings"));
    NetworkReachability probe(context, {});
    QSignalSpy updated(&probe, &NetworkReachability::reachableUpdated);
    QSignalSpy changed(&probe, &NetworkReachability::reachableChanged);
    // The probe reads as reachable before its first check finishes.
    EXPECT_TRUE(probe.property("reachable").toBool());

    ASSERT_TRUE(updated.wait(signalWaitMs));
    // The first check succeeded, so the value stayed true and only reachableUpdated fired.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(probe.isReachable());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/from-settings");
    EXPECT_EQ(server.requests()[0].fields["User-Agent"], "FrontTest/1.0");
}

TEST_F(NetworkReachabilityTest, GivenUrlsComeBeforeTheConfiguredOne)
{
    TestServer configured;
    pointSettingAt(configured.url("/generate_204"));
    // The given url is tried first and, answering, is the only one asked; the configured server
    // sees no request.
    NetworkReachability probe(context, {QString::fromStdString(server.url("/given"))});
    QSignalSpy updated(&probe, &NetworkReachability::reachableUpdated);
    ASSERT_TRUE(updated.wait(signalWaitMs));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/given");
    EXPECT_EQ(configured.requests().size(), 0u);
}

TEST_F(NetworkReachabilityTest, AFailedCycleSignalsChangeThenUpdateOnTheObjectThread)
{
    const marlo::http::test::ClosedPort closed;
    // Nothing listens on the closed port, so the first check fails.
    pointSettingAt("http://127.0.0.1:" + std::to_string(closed.port()) + "/generate_204");
    NetworkReachability probe(context, {});
    std::vector<std::string> order;
    std::vector<QThread*> threads;
    QObject::connect(&probe, &NetworkReachability::reachableChanged, [&] {
        order.push_back("changed");
        threads.push_back(QThread::currentThread());
    });
    QObject::connect(&probe, &NetworkReachability::reachableUpdated, [&] {
        order.push_back("updated");
        threads.push_back(QThread::currentThread());
    });
    QSignalSpy updated(&probe, &NetworkReachability::reachableUpdated);
    ASSERT_TRUE(updated.wait(signalWaitMs));

    EXPECT_EQ(order, (std::vector<std::string>{"changed", "updated"}));
    // Both callbacks ran on the thread the probe belongs to.
    EXPECT_EQ(threads, (std::vector<QThread*>{probe.thread(), probe.thread()}));
    EXPECT_FALSE(probe.property("reachable").toBool());

    // QML's invokable starts a new cycle at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(&probe, "checkNow"));
    ASSERT_TRUE(updated.wait(signalWaitMs));
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "updated", "updated"}));
}

TEST_F(NetworkReachabilityTest, SingletonLivesFromCreateToDeleter)
{
    pointSettingAt(server.url("/generate_204"));
    EXPECT_EQ(NetworkReachability::instance(), nullptr);
    // create makes the process-wide instance; a second call keeps the first one.
    NetworkReachability::create(context, QStringList{});
    NetworkReachability* created = NetworkReachability::instance();
    ASSERT_NE(created, nullptr);
    NetworkReachability::create(context, QStringList{});
    EXPECT_EQ(NetworkReachability::instance(), created);
    // deleter removes it and leaves instance() null.
    NetworkReachability::deleter();
    EXPECT_EQ(NetworkReachability::instance(), nullptr);

    NetworkReachability published(context, {});
    // initializeWith publishes an object owned by the test; null unpublishes it before the object
    // goes out of scope.
    NetworkReachability::initializeWith(&published);
    EXPECT_EQ(NetworkReachability::instance(), &published);
    NetworkReachability::initializeWith(nullptr);
}

// QML reads the probe the start-up chain made; an engine made before it
// exists sees null, and deleting an engine leaves the probe alone.
TEST_F(NetworkReachabilityTest, QmlSingletonIsTheProbeOnceItExists)
{
    pointSettingAt(server.url("/generate_204"));
    const int id = qmlTypeId("marlo.base", 1, 0, "NetworkReachability");
    ASSERT_GE(id, 0);
    {
        QQmlEngine before;
        // Asked before any probe exists, the engine's singleton is null.
        EXPECT_EQ(before.singletonInstance<QObject*>(id), nullptr);
    }
    NetworkReachability::create(context, QStringList{});
    QPointer<QObject> probe = NetworkReachability::instance();
    ASSERT_FALSE(probe.isNull());
    {
        QQmlEngine after;
        EXPECT_EQ(after.singletonInstance<QObject*>(id), probe.data());
    }
    // The engine's destruction left the probe alive; deleter ends it.
    EXPECT_FALSE(probe.isNull());
    NetworkReachability::deleter();
}

}  // namespace
