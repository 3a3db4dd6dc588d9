/*
 * Checks that the run logger reports the screen as two Application events, Resolution then
 * LogicalDPI, at the first window activation and at no later focus change. Settings point
 * analytics at a local fixture collector, and initialization sends two startup requests first. One
 * window is then activated and requests 2 and 3 are read. A second window and then the first are
 * activated, and a marker event shows that no further request came in between.
 */
#include <feedback/Analytics.h>
#include <feedback/RunLogger.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <gui/Screen.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "support/EventPump.h"
#include "support/HangGuard.h"

using Feedback::Analytics;
using Feedback::RunLogger;

namespace {

// The first screen of this test's X server is 3840x2160 (see focus.cmake).
TEST(RunLoggerFocus, TheScreenIsReportedAtTheFirstFocusOnly)
{
    QCoreApplication::setOrganizationName("Marlo");
    QCoreApplication::setApplicationName("FeedbackTests");
    marlo::test::FixtureServer collector;
    marlo::test::HttpRuntime runtime;
    QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
    Analytics::create(runtime.pool(), QString(), QStringLiteral("client"), QStringLiteral("FeedbackTests"),
                      QStringLiteral("1.0"), Analytics::MarloBackend);

    RunLogger::initialize(false, true);
    // Initialization alone sends two requests, so the focus events start at index 2.
    ASSERT_TRUE(collector.waitForRequests(2));  // Run, Platform

    QWidget first;
    first.resize(200, 100);
    first.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first, marlo::test::hangGuardMs));
    // Four requests means the two startup ones plus Resolution and LogicalDPI; pumpUntil keeps the
    // event loop running so the queued HTTP completions are counted.
    ASSERT_TRUE(marlo::test::pumpUntil([&] { return collector.requestCount() >= 4; }));
    const auto requests = collector.requests();
    // Cuts from the last "&z=" to the end, e.g. "ea=Run&z=17" becomes "ea=Run"; without "&z=",
    // rfind gives npos and substr keeps the whole query.
    auto withoutZ = [](const std::string& q) { return q.substr(0, q.rfind("&z=")); };
    const std::string head = "v=1&tid=&cid=client&t=event&an=FeedbackTests&av=1.0&ec=Application";
    EXPECT_EQ(withoutZ(requests[2].query), head + "&ea=Resolution&el=3840x2160");
    // The expected DPI is read from the same Screen singleton rather than fixed, so only the
    // event's format is pinned.
    const int dpi = Gui::Screen::instance().dpi();
    EXPECT_EQ(withoutZ(requests[3].query), head + "&ea=LogicalDPI&el=" + std::to_string(dpi));

    QWidget second;
    second.resize(200, 100);
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second, marlo::test::hangGuardMs));
    first.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first, marlo::test::hangGuardMs));
    // Events go out in order: a marker sent now arriving next proves that
    // the later focus changes reported nothing.
    Analytics::addEvent(QStringLiteral("Test"), QStringLiteral("Marker"));
    ASSERT_TRUE(collector.waitForRequests(5));
    // The marker shares the head up to "&ec=" and carries its own category and action.
    EXPECT_EQ(withoutZ(collector.requests()[4].query), head.substr(0, head.rfind("&ec=")) + "&ec=Test&ea=Marker");
    // Exactly five requests: the marker was the only one after the first four.
    EXPECT_EQ(collector.requestCount(), 5u);
    Analytics::deleter();
}

}  // namespace
