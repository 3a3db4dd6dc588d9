/*
 * Checks the Qt message handler that Application::initialize installs when its second argument is
 * true. Each Qt message becomes a channel-less log record, with its function, line and file
 * appended. With false, Qt messages stay out of the log. A death test checks that a fatal Qt
 * message reaches the log output before the process aborts.
 */
#include <base/Application.h>
#include <base/Log.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using boost::log::trivial::severity_level;

struct Routed {
    QtMsgType type;
    severity_level severity;
    std::string message;
};

// Qt's messages reach the log with their context; records carry no channel.
TEST(MessageHandlerTest, QtMessagesAreWrittenToTheLog)
{
    marlo::test::LogCapture capture;
    auto* app = Base::Application::instance();
    ASSERT_NE(app, nullptr);
    // The process id in the key keeps it apart from the keys of other test processes.
    app->initialize(QStringLiteral("marlo-test-%1-handler").arg(QCoreApplication::applicationPid()), true);

    QMessageLogger("view.cpp", 42, "void View::show()").debug("shown");
    QMessageLogger("view.cpp", 43, "void View::show()").info("informed");
    QMessageLogger("view.cpp", 44, "void View::show()").warning("careful %d", 3);
    QMessageLogger("view.cpp", 45, "void View::show()").critical("broken");
    QMessageLogger().warning("no context");

    // Mapping traced by these rows: debug becomes info with a "[From QtDebugMsg]" prefix, info
    // stays info, warning stays warning, critical becomes error. A logger with no context still
    // gets the suffix, empty, as "(:0, )".
    const std::vector<Routed> expected{
        {QtDebugMsg, boost::log::trivial::info, "[From QtDebugMsg] shown (void View::show():42, view.cpp)"},
        {QtInfoMsg, boost::log::trivial::info, "informed (void View::show():43, view.cpp)"},
        {QtWarningMsg, boost::log::trivial::warning, "careful 3 (void View::show():44, view.cpp)"},
        {QtCriticalMsg, boost::log::trivial::error, "broken (void View::show():45, view.cpp)"},
        {QtWarningMsg, boost::log::trivial::warning, "no context (:0, )"},
    };
    const auto records = capture.records();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].message, expected[i].message);
        EXPECT_EQ(records[i].severity, expected[i].severity) << expected[i].message;
        EXPECT_FALSE(records[i].hasChannel);
    }
}

TEST(MessageHandlerTest, WithoutTheHandlerQtMessagesStayOutOfTheLog)
{
    marlo::test::LogCapture capture;
    Base::Application::instance()->initialize(
        QStringLiteral("marlo-test-%1-nohandler").arg(QCoreApplication::applicationPid()), false);
    QMessageLogger("view.cpp", 1, "f").warning("not routed");
    EXPECT_TRUE(capture.records().empty());
}

}  // namespace

namespace {

// The process must not end before the record is out: the sinks write on
// threads of their own. The guard is set up here, so the segment outlives the
// aborted child and goes when this process ends.
TEST(MessageHandlerDeathTest, FatalMessageIsWrittenBeforeTheProcessAborts)
{
    // The fast style forks the child from this state, so the application initialized below is
    // carried into it; the log core itself is started inside the child.
    GTEST_FLAG_SET(death_test_style, "fast");
    Base::Application::instance()->initialize(
        QStringLiteral("marlo-test-%1-fatal").arg(QCoreApplication::applicationPid()), true);
    // The pattern is matched against the child's error output: the record shows its level in
    // brackets followed by the message and its context.
    EXPECT_DEATH(
        {
            Base::Log::initialize({});
            QMessageLogger("job.cpp", 7, "void run()").fatal("cannot go on");
        },
        "\\[fatal\\] cannot go on \\(void run\\(\\):7, job\\.cpp\\)");
}

}  // namespace
