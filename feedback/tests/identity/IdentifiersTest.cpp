/*
 * Tests how the client id, affiliate id and A/B user number are read from and written to
 * QSettings, and how A/B groups are assigned. SetUp clears the settings store so each case starts
 * empty, and TearDown destroys the ABTesting instance. The last test calls groupOf directly with
 * chosen user numbers to pin down where each group's bounds fall.
 */
#include <feedback/ABTesting.h>
#include <feedback/Identifiers.h>

#include <cstdint>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

using Feedback::ABTesting;
using Feedback::Group;

namespace {

// The identifiers are settled once per process; ctest runs every case in a
// process of its own, so each case here sees a first call.
class IdentityTest : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName("Marlo");
        QCoreApplication::setApplicationName("FeedbackTests");
        QSettings().clear();
    }
    void TearDown() override { ABTesting::deleter(); }
};

TEST_F(IdentityTest, FirstRunStoresABracelessLowerCaseUuidAndLaterCallsKeepIt)
{
    const QString id = Feedback::User::identifier();
    // The stored id is a version 4 UUID in lower case, without braces.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_EQ(QSettings().value("Analytics/clientId").toString(), id);

    // A second call neither reads nor writes the store.
    QSettings().setValue("Analytics/clientId", "changed behind its back");
    EXPECT_EQ(Feedback::User::identifier(), id);
    EXPECT_EQ(QSettings().value("Analytics/clientId").toString(), "changed behind its back");
}

TEST_F(IdentityTest, AStoredClientIdThatIsNoUuidIsUsedAsItIs)
{
    // A stored value is returned as found, with no check of its form.
    QSettings().setValue("Analytics/clientId", "{NOT-A-UUID}");
    EXPECT_EQ(Feedback::User::identifier(), "{NOT-A-UUID}");
    EXPECT_EQ(QSettings().value("Analytics/clientId").toString(), "{NOT-A-UUID}");
}

TEST_F(IdentityTest, TheAffiliateIsOnlyRead)
{
    QSettings().setValue("Analytics/affiliateId", "partner&x=1");
    EXPECT_EQ(Feedback::Affiliate::identifier(), "partner&x=1");
    QSettings().remove("Analytics/affiliateId");
    // The value read on the first call stays even after the setting is removed, and nothing is
    // written back.
    EXPECT_EQ(Feedback::Affiliate::identifier(), "partner&x=1");
    EXPECT_FALSE(QSettings().contains("Analytics/affiliateId"));
}

TEST_F(IdentityTest, AnAbsentAffiliateIsEmptyAndNotWritten)
{
    EXPECT_EQ(Feedback::Affiliate::identifier(), QString());
    EXPECT_FALSE(QSettings().contains("Analytics/affiliateId"));
}

TEST_F(IdentityTest, UserNumberIsKeptOnlyWhenMarkedTrustworthy)
{
    {
        QSettings settings;
        // The key name is used as it stands; with Version 1 present, the stored number is trusted
        // and reused.
        settings.setValue("AB Tesing/id", 12345u);
        settings.setValue("AB Tesing/Version", 1);
    }
    ABTesting::create();
    EXPECT_EQ(ABTesting::instance()->userNumber(), 12345u);
    ABTesting::deleter();

    // Without the Version mark, the stored number is replaced by a new one, which is written
    // together with Version 1.
    QSettings().remove("AB Tesing/Version");
    ABTesting::create();
    const std::uint32_t fresh = ABTesting::instance()->userNumber();
    EXPECT_NE(fresh, 12345u);
    EXPECT_EQ(QSettings().value("AB Tesing/id").toUInt(), fresh);
    EXPECT_EQ(QSettings().value("AB Tesing/Version").toInt(), 1);
}

TEST_F(IdentityTest, AnEmptyStoreGetsANumberAndTheVersionMark)
{
    ABTesting::create();
    EXPECT_TRUE(QSettings().contains("AB Tesing/id"));
    EXPECT_EQ(QSettings().value("AB Tesing/id").toUInt(), ABTesting::instance()->userNumber());
    EXPECT_EQ(QSettings().value("AB Tesing/Version").toInt(), 1);
}

TEST_F(IdentityTest, APassedUserNumberTouchesNoSetting)
{
    QSettings().setValue("AB Tesing/id", 7u);
    // A number passed in is used as given and is neither read from nor written to the settings.
    ABTesting::create(std::optional<std::uint32_t>(99u));
    EXPECT_EQ(ABTesting::instance()->userNumber(), 99u);
    EXPECT_EQ(QSettings().value("AB Tesing/id").toUInt(), 7u);
    EXPECT_FALSE(QSettings().contains("AB Tesing/Version"));
}

TEST_F(IdentityTest, ExperimentsMustShareOutExactlyAHundredPercent)
{
    // User 0 lands in the first group of any accepted experiment.
    ABTesting::create(std::optional<std::uint32_t>(0u));
    // The shares must add up to exactly 100, so totals of 90, an empty list and 110 are all
    // rejected, and a rejected add leaves group -1 and an empty name.
    EXPECT_FALSE(ABTesting::addExperiment("colour", {{"red", 60}, {"blue", 30}}));
    EXPECT_EQ(ABTesting::group("colour"), -1);
    EXPECT_EQ(ABTesting::groupName("colour"), QString());
    EXPECT_FALSE(ABTesting::addExperiment("colour", {}));
    EXPECT_FALSE(ABTesting::addExperiment("colour", {{"red", 60}, {"blue", 50}}));

    EXPECT_TRUE(ABTesting::addExperiment("colour", {{"red", 60}, {"blue", 40}}));
    EXPECT_EQ(ABTesting::group("colour"), 0);
    EXPECT_EQ(ABTesting::groupName("colour"), "red");

    struct Named : Feedback::ABExperiment {
        QString name() const override { return "colour"; }
    } named;
    // Looking up by an experiment object uses its name().
    EXPECT_EQ(ABTesting::groupName(&named), "red");

    ABTesting::removeExperiment("colour");
    EXPECT_EQ(ABTesting::group("colour"), -1);
}

TEST(ABGroups, BoundsBelongToTheEarlierGroup)
{
    // Bounds are cumulative shares of the full 32-bit range: 0.33 of 4294967295 gives b1 =
    // 1417339207, and adding that share again gives b2 = 2834678414.
    const auto b1 = static_cast<std::uint32_t>(0.33 * 4294967295.0);
    const auto b2 = static_cast<std::uint32_t>(0.33 * 4294967295.0 + b1);
    const QList<Group> halves{{"a", 50}, {"b", 50}};
    const QList<Group> zeroAll{{"none", 0}, {"all", 100}};
    const QList<Group> thirds{{"a", 33}, {"b", 33}, {"c", 34}};
    const QList<Group> whole{{"all", 100}};
    // Tables registered in code are not validated.
    const QList<Group> overfull{{"big", 150}, {"rest", -50}};
    const QList<Group> negative{{"neg", -20}, {"rest", 120}};

    struct Case {
        const QList<Group>* groups;
        std::uint32_t user;
        int expected;
    };
    // Each bound belongs to the group below it: halves put 2147483647 in group 0 and 2147483648 in
    // group 1, a 0% group still takes user 0, 150% puts every user in the first group, and a
    // negative first share still gets user 0 only.
    const Case cases[] = {
        {&halves, 0, 0},           {&halves, 2147483647u, 0}, {&halves, 2147483648u, 1},
        {&halves, 4294967295u, 1}, {&zeroAll, 0, 0},          {&zeroAll, 1, 1},
        {&zeroAll, 4294967295u, 1}, {&thirds, b1, 0},         {&thirds, b1 + 1, 1},
        {&thirds, b2, 1},          {&thirds, b2 + 1, 2},      {&thirds, 4294967295u, 2},
        {&whole, 0, 0},            {&whole, 4294967295u, 0},
        {&overfull, 0, 0},         {&overfull, 4294967295u, 0},
        {&negative, 0, 0},         {&negative, 1, 1},         {&negative, 4294967295u, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ABTesting::groupOf(c.user, *c.groups), c.expected) << "user " << c.user;
    // An empty group list gives -1.
    EXPECT_EQ(ABTesting::groupOf(5, {}), -1);
}

}  // namespace
