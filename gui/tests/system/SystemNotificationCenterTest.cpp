/*
 * Checks that this platform's notification facade is a singleton that does nothing. Every query
 * reached through the meta-object answers false. Delivering and authorizing, queued or direct,
 * open no window, emit no activation and leave authorization off. The theme also reports no dark
 * scheme.
 */
#include <gui/SystemNotificationCenter.h>
#include <gui/SystemTheme.h>

#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using Gui::SystemNotificationCenter;

// Callers on other platforms reach the facade through the meta-object system
// (QML, queued calls), so the queries are checked that way.
TEST(SystemNotificationCenterTest, EveryQueryAnswersFalseThroughTheMetaObject)
{
    SystemNotificationCenter* center = SystemNotificationCenter::instance();
    ASSERT_NE(center, nullptr);
    // A second instance() call must return the same object.
    EXPECT_EQ(SystemNotificationCenter::instance(), center);

    for (const char* query : {"isAvailable", "isSoundSupported", "isDelaySupported", "isAuthorized"}) {
        SCOPED_TRACE(query);
        // The answer starts true, so a call that never writes the return value fails the check.
        bool answer = true;
        // invokeMethod returns false when no invokable of that name returning bool exists, so this
        // also proves each query is reachable from QML.
        ASSERT_TRUE(QMetaObject::invokeMethod(center, query, Qt::DirectConnection, Q_RETURN_ARG(bool, answer)));
        EXPECT_FALSE(answer);
    }
}

TEST(SystemNotificationCenterTest, DeliveringAndAuthorizingShowNothingAndChangeNothing)
{
    SystemNotificationCenter* center = SystemNotificationCenter::instance();
    ASSERT_NE(center, nullptr);
    int activated = 0;
    QObject::connect(center, &SystemNotificationCenter::notificationActivated, [&] { ++activated; });
    // Counted before delivery, so any window that delivery opens shows up as a difference.
    const int windowsBefore = QGuiApplication::topLevelWindows().size();

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    Gui::SystemNotification notification;
    notification.title = QStringLiteral("Updates in progress");
    notification.text = QStringLiteral("The new version is being installed.");
    notification.image = QPixmap::fromImage(picture);
    notification.playSound = true;
    notification.deliveryDelay = 5.0;

    // A queued call copies its argument through the meta-type system, so this succeeds only if
    // SystemNotification is registered there.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        center, "deliver", Qt::QueuedConnection, Q_ARG(Gui::SystemNotification, notification)));
    ASSERT_TRUE(QMetaObject::invokeMethod(center, "authorize", Qt::QueuedConnection));
    // Also checks the direct static call, with an empty notification.
    SystemNotificationCenter::deliver(Gui::SystemNotification{});
    // Runs the two queued calls before the checks.
    QCoreApplication::processEvents();

    EXPECT_EQ(activated, 0);
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), windowsBefore);
    EXPECT_FALSE(SystemNotificationCenter::isAuthorized());
}

TEST(SystemThemeTest, ThisPlatformReportsNoDarkScheme)
{
    EXPECT_FALSE(Gui::SystemTheme::isDarkMode());
}

}  // namespace
