/*
 * Tests CrashDump's attachment consent and Base::Action. The fixture clears the stored Crash
 * settings before each test and counts sendCrashAttachmentsChanged signals from the singleton. The
 * consent tests check what is stored, what is reported and when the signal fires. The Action test
 * checks the order of handler and signal and that disabling blocks trigger.
 */
#include <base/Action.h>
#include <base/CrashDump.h>

#include <QSettings>

#include <gtest/gtest.h>

namespace {

using Base::CrashDump;

class CrashDumpTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the group makes each test start from Uninitialized.
        QSettings().remove("Crash");
        dump = CrashDump::instance();
        ASSERT_NE(dump, nullptr);
        QObject::connect(dump, &CrashDump::sendCrashAttachmentsChanged, [this] { ++changes; });
    }
    // The singleton outlives the fixture, so the lambda capturing this must be disconnected.
    void TearDown() override { QObject::disconnect(dump, &CrashDump::sendCrashAttachmentsChanged, nullptr, nullptr); }

    QVariant stored() const { return QSettings().value("Crash/SendCrashAttachments"); }

    CrashDump* dump = nullptr;
    int changes = 0;
};

TEST_F(CrashDumpTest, ConsentIsStoredAndAnnouncedOnlyOnChange)
{
    EXPECT_EQ(CrashDump::canSendCrashAttachments(), CrashDump::Uninitialized);
    EXPECT_EQ(dump->property("sendCrashAttachments").toInt(), CrashDump::Uninitialized);

    CrashDump::setSendCrashAttachments(CrashDump::Send);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored(), QVariant(true));
    // Setting the same value again neither stores nor signals.
    CrashDump::setSendCrashAttachments(CrashDump::Send);
    EXPECT_EQ(changes, 1);

    // The QML property goes through the same setter, so it signals and stores as well.
    ASSERT_TRUE(dump->setProperty("sendCrashAttachments", CrashDump::DoNotSend));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(stored(), QVariant(false));
    EXPECT_EQ(CrashDump::canSendCrashAttachments(), CrashDump::DoNotSend);
}

TEST_F(CrashDumpTest, UninitializedIsAnnouncedButTheAnswerStays)
{
    CrashDump::setSendCrashAttachments(CrashDump::DoNotSend);
    changes = 0;
    // Uninitialized signals, yet the stored false and the reported answer stay.
    CrashDump::setSendCrashAttachments(CrashDump::Uninitialized);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored(), QVariant(false));
    EXPECT_EQ(CrashDump::canSendCrashAttachments(), CrashDump::DoNotSend);
}

TEST_F(CrashDumpTest, NothingIsCapturedOnThisPlatform)
{
    // Paths that do not exist and a loopback address on port 1.
    CrashDump::init("/nonexistent/crashdb", "http://127.0.0.1:1/", {"/nonexistent/app.log"});
    CrashDump::updateSettings(nullptr, "http://127.0.0.1:1/settings");
    EXPECT_EQ(CrashDump::numberOfCrashes(), 0);
    EXPECT_EQ(dump->property("numberOfCrashes").toInt(), 0);
    EXPECT_EQ(CrashDump::canSendCrashAttachments(), CrashDump::Uninitialized);
}

TEST(ActionTest, TriggerRunsTheHandlerThenEmitsWhileEnabled)
{
    Base::Action action;
    std::vector<std::string> calls;
    int enabledChanges = 0;
    QObject::connect(&action, &Base::Action::triggered, [&] { calls.push_back("triggered"); });
    QObject::connect(&action, &Base::Action::enabledChanged, [&] { ++enabledChanges; });

    EXPECT_TRUE(action.isEnabled());
    action.trigger();
    EXPECT_EQ(calls, std::vector<std::string>{"triggered"});

    action.setHandler([&] { calls.push_back("handler"); });
    calls.clear();
    action.trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"handler", "triggered"}));

    // Setting the current value emits nothing.
    action.setEnabled(true);
    EXPECT_EQ(enabledChanges, 0);
    action.setEnabled(false);
    EXPECT_EQ(enabledChanges, 1);
    EXPECT_FALSE(action.property("enabled").toBool());
    calls.clear();
    action.trigger();
    EXPECT_TRUE(calls.empty());

    // Not writable from QML.
    EXPECT_FALSE(action.setProperty("enabled", true));
    EXPECT_FALSE(action.isEnabled());
}

}  // namespace
