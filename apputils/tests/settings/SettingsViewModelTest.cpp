/*
 * Tests the settings view model, which carries the beta-access flag between QSettings and the
 * software update manager. restore() reads the stored flag into the manager without writing to the
 * settings and without signalling from the view model. The setter writes and signals only when the
 * value changes. Derived classes extend restoring through cascadeRestore, whose Restorer is built
 * on top of the base one. Each test first sets the kit's application names so that what is written
 * can be read back with IniSnapshot.
 */
#include <memory>

#include <QSettings>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <apputils/SettingsViewModel.h>

#include "SettingsTestKit.h"

namespace {

using AppUtils::Qml::SettingsViewModel;
using marlo::test::IniSnapshot;

// The key as group and name, the form IniSnapshot is queried with.
const QString betaKey = QStringLiteral("Settings/betaAccessEnabled");

class SettingsViewModelTest : public testing::Test {
protected:
    void SetUp() override { marlo::test::useApplicationNames(); }

    marlo::test::UpdateManagerFixture updates;
};

// Each case uses a new manager whose flag starts clear. That is why only a stored true changes it
// and makes the manager signal once; a stored false changes nothing. The key exists afterwards
// only if the case stored it, which shows restore never writes.
TEST_F(SettingsViewModelTest, RestoreHandsTheStoredFlagToTheManagerWithoutWritingOrSignalling)
{
    struct Case {
        const char* name;
        QVariant stored;  // invalid: no key
        bool expected;
        int managerSignals;
    };
    const Case cases[] = {
        {"no key", QVariant(), false, 0},
        {"stored true", true, true, 1},
        {"stored false", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::test::useApplicationNames();
        if (c.stored.isValid())
            marlo::test::storeSettings({{betaKey, c.stored}});
        // A fresh manager per case starts with the flag clear.
        marlo::test::UpdateManagerFixture fixture;
        SettingsViewModel viewModel(fixture.manager());
        QSignalSpy viewModelSpy(&viewModel, &SettingsViewModel::betaAccessEnabledChanged);
        // The spy needs the manager's raw pointer, hence data().
        QSignalSpy managerSpy(fixture.manager().data(), &SoftwareUpdate::Manager::betaAccessEnabledChanged);

        viewModel.restore();

        EXPECT_EQ(fixture.manager()->isBetaAccessEnabled(), c.expected);
        EXPECT_EQ(viewModel.isBetaAccessEnabled(), c.expected);
        EXPECT_EQ(managerSpy.count(), c.managerSignals);
        EXPECT_EQ(viewModelSpy.count(), 0);
        const IniSnapshot ini;
        EXPECT_EQ(ini.contains(betaKey), c.stored.isValid());
    }
}

// Setting false while it is already false neither signals nor writes. The first true writes,
// signals once and reaches the manager. A repeated true does nothing. Switching back to false
// signals again and writes an explicit false rather than removing the key.
TEST_F(SettingsViewModelTest, SetterWritesAndSignalsOnlyOnAChange)
{
    SettingsViewModel viewModel(updates.manager());
    viewModel.restore();
    QSignalSpy spy(&viewModel, &SettingsViewModel::betaAccessEnabledChanged);

    viewModel.setBetaAccessEnabled(false);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(IniSnapshot().contains(betaKey));

    viewModel.setBetaAccessEnabled(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(updates.manager()->isBetaAccessEnabled());
    EXPECT_EQ(IniSnapshot().value(betaKey).toBool(), true);

    viewModel.setBetaAccessEnabled(true);
    EXPECT_EQ(spy.count(), 1);

    viewModel.setBetaAccessEnabled(false);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(updates.manager()->isBetaAccessEnabled());
    const IniSnapshot ini;
    ASSERT_TRUE(ini.contains(betaKey));
    EXPECT_EQ(ini.value(betaKey).toBool(), false);
}

// Both values are reachable through the meta-object, the way QML reads and writes them; writing
// through setProperty still emits the change signal.
TEST_F(SettingsViewModelTest, QmlSeesTheFlagAndTheManagerAsProperties)
{
    SettingsViewModel viewModel(updates.manager());
    EXPECT_EQ(viewModel.property("softwareUpdateManager").value<SoftwareUpdate::Manager*>(),
              updates.manager().data());

    QSignalSpy spy(&viewModel, &SettingsViewModel::betaAccessEnabledChanged);
    ASSERT_TRUE(viewModel.setProperty("betaAccessEnabled", true));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(viewModel.property("betaAccessEnabled").toBool());
}

// A derived view model extends the chain with a Restorer of its own.
class DerivedSettings : public SettingsViewModel {
public:
    using SettingsViewModel::SettingsViewModel;

    // The base Restorer is constructed first, so by the time this body runs the flag is already
    // restored. The base-first order comes from C++ construction order, and the first recorded
    // step shows it.
    class Restorer : public SettingsViewModel::Restorer {
    public:
        Restorer(QSettings& settings, DerivedSettings* viewModel)
            : SettingsViewModel::Restorer(settings, viewModel)
        {
            viewModel->steps << QStringLiteral("derived sees flag %1").arg(viewModel->isBetaAccessEnabled());
            viewModel->steps << settings.value(QStringLiteral("Derived/value")).toString();
        }
    };

    QStringList steps;

protected:
    // The override that restore() uses to obtain this class's Restorer; it returns the derived
    // type through the base pointer.
    std::unique_ptr<SettingsViewModel::Restorer> cascadeRestore(QSettings& settings) override
    {
        return std::make_unique<Restorer>(settings, this);
    }
};

TEST_F(SettingsViewModelTest, RestoringRunsTheBaseFirstThenTheDerivedClass)
{
    marlo::test::storeSettings({{betaKey, true}, {QStringLiteral("Derived/value"), QStringLiteral("mine")}});
    DerivedSettings viewModel(updates.manager());
    // Nothing is read until restore(), so steps stays empty after construction.
    EXPECT_TRUE(viewModel.steps.isEmpty());  // construction reads nothing

    viewModel.restore();

    EXPECT_EQ(viewModel.steps, (QStringList{QStringLiteral("derived sees flag 1"), QStringLiteral("mine")}));
}

// Without a manager, even a stored true and an explicit set leave the flag false, and no signal is
// emitted.
TEST_F(SettingsViewModelTest, WithoutAManagerTheFlagStaysFalse)
{
    marlo::test::storeSettings({{betaKey, true}});
    SettingsViewModel viewModel(nullptr);
    QSignalSpy spy(&viewModel, &SettingsViewModel::betaAccessEnabledChanged);

    viewModel.restore();
    viewModel.setBetaAccessEnabled(true);

    EXPECT_FALSE(viewModel.isBetaAccessEnabled());
    EXPECT_EQ(viewModel.softwareUpdateManager(), nullptr);
    EXPECT_EQ(spy.count(), 0);
}

}  // namespace
