/*
 * Tests SystemSleep's enabled switch, the signal it emits and its storage under
 * Settings/preventSleep. It also checks that no sleep prevention is offered on this platform, and
 * that Sandbox grants every resource while reporting the stored grants as read. The fixture counts
 * preventingEnabledChanged emissions on the singleton, so each test can check that a change is
 * signalled exactly once and a no-op not at all.
 */
#include <base/Sandbox.h>
#include <base/SystemSleep.h>

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using Base::SystemSleep;

// Each test runs in a process of its own, with an empty settings store.
class SystemSleepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(SystemSleep::instance(), &SystemSleep::preventingEnabledChanged, [this] { ++m_signals; });
    }

    static QVariant stored() { return QSettings().value("Settings/preventSleep"); }

    int m_signals = 0;
};

TEST_F(SystemSleepTest, StoredSwitchIsTheStartingPoint)
{
    // The stored true is read as the starting state, so setting false is a real change: one
    // signal, and false stored.
    QSettings().setValue("Settings/preventSleep", true);
    SystemSleep::setEnabled(false);
    EXPECT_EQ(m_signals, 1);
    EXPECT_FALSE(SystemSleep::isEnabled());
    EXPECT_EQ(stored(), false);
}

TEST_F(SystemSleepTest, ChangesAreSignalledAndStoredOnce)
{
    EXPECT_FALSE(SystemSleep::isSet());
    // Setting the current value emits nothing and stores nothing, so isSet stays false.
    SystemSleep::setEnabled(false);  // already off
    EXPECT_EQ(m_signals, 0);
    EXPECT_FALSE(SystemSleep::isSet());

    SystemSleep* object = SystemSleep::instance();
    // Writing the enabled property has the same effect as setEnabled: it signals, stores and sets
    // isSet.
    object->setProperty("enabled", true);
    EXPECT_EQ(m_signals, 1);
    EXPECT_TRUE(SystemSleep::isSet());
    EXPECT_EQ(stored(), true);
    EXPECT_TRUE(object->property("enabled").toBool());

    // Setting true again changes nothing, so the count stays at 1.
    SystemSleep::setEnabled(true);
    EXPECT_EQ(m_signals, 1);

    // restore reads the store again.
    QSettings().setValue("Settings/preventSleep", false);
    // A store change alone is not seen until restore reads the store.
    EXPECT_TRUE(SystemSleep::isEnabled());
    SystemSleep::restore();
    EXPECT_FALSE(SystemSleep::isEnabled());
}

TEST_F(SystemSleepTest, NothingIsPreventedOnThisPlatform)
{
    // In both switch states, availability, prevention and preventIf all report false.
    for (bool on : {false, true}) {
        SystemSleep::setEnabled(on);
        EXPECT_FALSE(SystemSleep::isAvailable());
        EXPECT_FALSE(SystemSleep::instance()->property("available").toBool());
        EXPECT_FALSE(SystemSleep::isPrevented());
        EXPECT_FALSE(SystemSleep::preventIf(true));
        EXPECT_FALSE(SystemSleep::preventIf(false));
    }
}

TEST(SandboxTest, EveryResourceIsGranted)
{
    // Stored grants are read, odd keys included, and change nothing.
    QSettings settings;
    // A stored key is the Base64 of the path's UTF-8, placed under Sandbox/resources/.
    const auto key = [](const QString& path) {
        return "Sandbox/resources/" + QString::fromLatin1(path.toUtf8().toBase64());
    };
    settings.setValue(key("/data/a.jpg"), QByteArray("x"));
    // Its Base64 text holds "/", which the store reads as a nested key.
    settings.setValue(key(QString::fromUtf8("/tmp/\xC3\xBC\xC3\xBF?")), QByteArray("nested"));
    // Undecodable keys give the empty path; the later key wins.
    settings.setValue("Sandbox/resources/also*bad", QByteArray("first"));
    settings.setValue("Sandbox/resources/not*base64", QByteArray("y"));
    settings.sync();

    for (const QString& resource : {QString("/no/such/file"), QString(), QString("/tmp")}) {
        // Every path is granted, whether it exists or not and including the empty one.
        EXPECT_TRUE(Base::Sandbox::startAccessingResource(resource)) << resource.toStdString();
        Base::Sandbox::stopAccessingResource(resource);
    }
    const QHash<QString, QByteArray> expected{{"/data/a.jpg", "x"},
                                              {QString::fromUtf8("/tmp/\xC3\xBC\xC3\xBF?"), "nested"},
                                              {QString(), "y"}};
    // The grants map each decoded path to its stored bytes. The key stored as a nested key still
    // decodes to its path.
    EXPECT_EQ(Base::Sandbox::grants(), expected);
}

}  // namespace
