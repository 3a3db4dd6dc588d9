/*
 * Tests the compression settings view model against the INI store it writes. The cases cover which
 * preset a fresh or stored index selects, how selecting Manual or editing a value seeds the manual
 * keys from the preset left, how the output path is resolved, stored and signalled, the order of
 * change signals, refused formats, and disposal of the compression engine. SetUp sets the
 * application names, and make builds a Settings over the fixture's update manager. shown reads
 * values through the Qt properties QML uses, stored reads the manual keys straight from an
 * IniSnapshot, and both are compared against the soft, medium and hard tables.
 */
#include <memory>
#include <stdexcept>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <VexoImageCompressor/Settings.h>
#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>
#include <marlo/AsyncContext.h>
#include <marlo/compressor/ApplicationContext.h>

#include "QtPrinters.h"
#include "SettingsTestKit.h"
#include "SignalRecorder.h"

namespace {

using marlo::test::IniSnapshot;
using ViewModel::Settings;

// The store keys as written in the INI file.
const QString presetKey = QStringLiteral("Settings/qualityPresetIndex");
const QString pathKey = QStringLiteral("Settings/path");

// The manual keys in the order Png, Jpeg, WebP, Heic, Pdf, then the flags
// Png, WebP, Heic.
const QStringList qualityKeys = {
    QStringLiteral("Settings/qualityPng"), QStringLiteral("Settings/qualityJpeg"),
    QStringLiteral("Settings/qualityWebp"), QStringLiteral("Settings/qualityHeic"),
    QStringLiteral("Settings/qualityPdf")};
// The same order as the three lossless fields of Values.
const QStringList losslessKeys = {
    QStringLiteral("Settings/pngIsLossless"), QStringLiteral("Settings/webpIsLossless"),
    QStringLiteral("Settings/heicIsLossless")};

// The field order matches the brace lists in shown and stored. The defaulted == compares all eight
// fields member by member.
struct Values {
    int png, jpeg, webp, heic, pdf;
    bool pngLossless, webpLossless, heicLossless;
    bool operator==(const Values&) const = default;
};

// Lets gtest print Values on a failure. The three flags print as adjacent digits, for example
// "lossless 101".
std::ostream& operator<<(std::ostream& os, const Values& v)
{
    return os << "png " << v.png << " jpeg " << v.jpeg << " webp " << v.webp << " heic " << v.heic << " pdf "
              << v.pdf << " lossless " << v.pngLossless << v.webpLossless << v.heicLossless;
}

// What QML reads.
Values shown(const Settings& settings)
{
    // Reads through QObject properties by name, as a QML binding would.
    return {settings.property("pngQuality").toInt(), settings.property("jpegQuality").toInt(),
            settings.property("webpQuality").toInt(), settings.property("heicQuality").toInt(),
            settings.property("pdfQuality").toInt(), settings.property("pngIsLossless").toBool(),
            settings.property("webpIsLossless").toBool(), settings.property("heicIsLossless").toBool()};
}

// What the manual keys hold on disk; -1 / false for a missing key, with
// missing listing them.
Values stored(QStringList* missing = nullptr)
{
    // One snapshot per call, taken after the writes under test.
    const IniSnapshot ini;
    const auto quality = [&](const QString& key) {
        if (!ini.contains(key)) {
            if (missing)
                *missing << key;
            // -1 marks a missing quality, so it cannot be mistaken for a stored 0.
            return -1;
        }
        return ini.value(key).toInt();
    };
    const auto flag = [&](const QString& key) {
        if (!ini.contains(key) && missing)
            *missing << key;
        // A missing flag reads false, the same as a stored false; only the missing list tells the
        // two apart.
        return ini.value(key).toBool();
    };
    return {quality(qualityKeys[0]), quality(qualityKeys[1]), quality(qualityKeys[2]), quality(qualityKeys[3]),
            quality(qualityKeys[4]), flag(losslessKeys[0]), flag(losslessKeys[1]), flag(losslessKeys[2])};
}

// The values each preset shows, in Values field order.
const Values soft{100, 75, 100, 100, 75, true, true, true};
const Values medium{75, 50, 75, 75, 50, false, false, false};
const Values hard{50, 50, 50, 50, 50, false, false, false};

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { marlo::test::useApplicationNames(); }

    // Every call builds a new view model; the store is shared through the application names.
    std::unique_ptr<Settings> make() { return std::make_unique<Settings>(updates.manager()); }

    // The folder restore falls back to when no path is stored: Pictures/<application name>.
    static QString picturesFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/')
            + QCoreApplication::applicationName();
    }

    marlo::test::UpdateManagerFixture updates;
};

TEST_F(SettingsTest, FreshStoreStartsSoftAndRestoreStoresTheDefaultFolder)
{
    const auto settings = make();

    EXPECT_EQ(settings->qualityPresetsListModel()->index(), Settings::Soft);
    EXPECT_EQ(shown(*settings), soft);
    EXPECT_TRUE(settings->path().isEmpty());
    // A missing preset key also reads 0 here, so this holds before anything is written.
    EXPECT_EQ(IniSnapshot().value(presetKey).toInt(), 0);

    settings->restore();

    EXPECT_EQ(settings->path(), picturesFolder());
    const IniSnapshot ini;
    EXPECT_EQ(ini.value(pathKey).toString(), picturesFolder());
    EXPECT_EQ(ini.value(presetKey).toInt(), 0);
    QStringList missing;
    stored(&missing);
    // 8 is the five quality keys plus the three lossless flags.
    EXPECT_EQ(missing.size(), 8) << "presets never write the manual keys";
}

TEST_F(SettingsTest, PresetListEntriesCarryTheirPresetNumber)
{
    const auto settings = make();
    const QList<QVariant> entries = settings->qualityPresetsListModel()->variantList();
    EXPECT_EQ(settings->qualityPresetsListModel()->list(),
              (QStringList{QStringLiteral("Soft"), QStringLiteral("Medium"), QStringLiteral("Hard"),
                           QStringLiteral("Manual")}));
    ASSERT_EQ(entries.size(), 4);
    for (int i = 0; i < entries.size(); ++i) {
        const auto entry = entries[i].value<Gui::ComboBoxItemData>();
        // The entry's data equals its row: 0 Soft, 1 Medium, 2 Hard, 3 Manual.
        EXPECT_EQ(entry.data().toInt(), i);
        EXPECT_TRUE(entry.description().isEmpty());
        EXPECT_FALSE(entry.isBlocked());
        EXPECT_FALSE(entry.isSeparator());
    }
}

TEST_F(SettingsTest, EnteringManualSeedsOnlyMissingValuesFromThePresetLeft)
{
    const auto settings = make();
    Gui::ListModelWithIndex* presets = settings->qualityPresetsListModel();

    presets->setIndex(Settings::Medium);
    EXPECT_EQ(shown(*settings), medium);
    // Entering Manual from Medium copies the medium values into the empty manual keys.
    presets->setIndex(Settings::Manual);
    EXPECT_EQ(stored(), medium);
    EXPECT_EQ(shown(*settings), medium);

    // Back to Soft, then Manual again: what Manual held comes back.
    presets->setIndex(Settings::Soft);
    EXPECT_EQ(shown(*settings), soft);
    presets->setIndex(Settings::Manual);
    EXPECT_EQ(stored(), medium);
    EXPECT_EQ(shown(*settings), medium);
    EXPECT_EQ(IniSnapshot().value(presetKey).toInt(), Settings::Manual);
}

TEST_F(SettingsTest, EditingAValueUnderAPresetSwitchesToManual)
{
    struct Case {
        const char* name;
        QVariantMap before;  // manual keys already set
        Settings::QualityPreset preset;
        const char* property;
        QVariant value;
        Values expected;
    };
    // In the Hard case, Hard's values are seeded and pngQuality 60 is then written, giving {60,
    // 50, 50, 50, 50}. In the last case, the existing jpeg 33 and heic lossless true are kept, the
    // rest come from medium, and pdf becomes 20.
    const Case cases[] = {
        {"png quality under Hard", {}, Settings::Hard, "pngQuality", 60.0,
         {60, 50, 50, 50, 50, false, false, false}},
        {"png lossless under Soft", {}, Settings::Soft, "pngIsLossless", true, soft},
        {"webp lossless off under Soft", {}, Settings::Soft, "webpIsLossless", false,
         {100, 75, 100, 100, 75, true, false, true}},
        {"existing manual keys are kept", {{qualityKeys[1], 33}, {losslessKeys[2], true}}, Settings::Medium,
         "pdfQuality", 20.0, {75, 33, 75, 75, 20, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case so that case's keys are stored under fresh names before its
        // Settings is made.
        marlo::test::useApplicationNames();
        marlo::test::storeSettings(c.before);
        const auto settings = make();
        settings->qualityPresetsListModel()->setIndex(c.preset);

        // setProperty returns false for an unknown or unwritable property, which would fail the
        // case here.
        ASSERT_TRUE(settings->setProperty(c.property, c.value));

        EXPECT_EQ(settings->qualityPresetsListModel()->index(), Settings::Manual);
        EXPECT_EQ(stored(), c.expected);
        EXPECT_EQ(shown(*settings), c.expected);
    }
}

TEST_F(SettingsTest, AStoredIndexOutsideTheListSelectsNothingAndSeedsNothing)
{
    marlo::test::storeSettings({{presetKey, 7}});
    const auto settings = make();

    // 7 lies past the four entries, so nothing is selected, the shown values stay soft, and the
    // key keeps 7.
    EXPECT_EQ(settings->qualityPresetsListModel()->index(), -1);
    EXPECT_EQ(shown(*settings), soft);
    EXPECT_EQ(IniSnapshot().value(presetKey).toInt(), 7);

    settings->setJpegQuality(40);

    EXPECT_EQ(settings->qualityPresetsListModel()->index(), Settings::Manual);
    // Coming from no preset, nothing is seeded: only jpeg is written as 40, and the other keys
    // read 0 or false.
    EXPECT_EQ(shown(*settings), (Values{0, 40, 0, 0, 0, false, false, false}));
    QStringList missing;
    stored(&missing);
    // Seven of the eight manual keys are still missing; only qualityJpeg was written.
    EXPECT_EQ(missing.size(), 7);
}

TEST_F(SettingsTest, AStoredIndexThatIsNoNumberSelectsSoft)
{
    marlo::test::storeSettings({{presetKey, QStringLiteral("hard")}});
    const auto settings = make();
    // A non-numeric index falls back to Soft and is rewritten as 0.
    EXPECT_EQ(settings->qualityPresetsListModel()->index(), Settings::Soft);
    EXPECT_EQ(IniSnapshot().value(presetKey).toInt(), 0);
}

TEST_F(SettingsTest, StoredPresetAndManualValuesComeBack)
{
    marlo::test::storeSettings({{presetKey, Settings::Manual}, {qualityKeys[0], 61.0}, {losslessKeys[1], true},
                                {pathKey, QStringLiteral("/srv/out")}});
    const auto settings = make();
    settings->restore();

    // Only png 61 and webp lossless are stored, so the other fields read 0 or false; no preset
    // seeding happens on load.
    EXPECT_EQ(shown(*settings), (Values{61, 0, 0, 0, 0, false, true, false}));
    EXPECT_EQ(settings->path(), QStringLiteral("/srv/out"));
}

TEST_F(SettingsTest, SetPathStoresTheResolvedFolderAndAlwaysSignals)
{
    const auto settings = make();
    settings->restore();
    QSignalSpy spy(settings.get(), &Settings::pathChanged);

    settings->setPath(QStringLiteral("/tmp/out"));
    EXPECT_EQ(IniSnapshot().value(pathKey).toString(), QStringLiteral("/tmp/out"));

    settings->setPath(QStringLiteral("/tmp/out"));
    // Setting the same path again still signals, so the count is 2.
    EXPECT_EQ(spy.count(), 2);

    // An empty path resolves to the pictures folder, which is stored and signalled as the third
    // change.
    ASSERT_TRUE(settings->setProperty("path", QString()));
    EXPECT_EQ(settings->path(), picturesFolder());
    EXPECT_EQ(IniSnapshot().value(pathKey).toString(), picturesFolder());
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(SettingsTest, SignalOrder)
{
    const auto settings = make();
    settings->qualityPresetsListModel()->setIndex(Settings::Hard);
    // The recorder starts after Hard is chosen, so it sees only the signals of the edit below.
    marlo::test::SignalRecorder recorder(settings.get());

    settings->setPngQuality(60);

    const QStringList seeded = {
        "qualityPngChanged()", "qualityJpegChanged()", "qualityWebpChanged()", "qualityHeicChanged()",
        "qualityPdfChanged()", "pngOptimizationChanged()", "webpOptimizationChanged()",
        "heicOptimizationChanged()"};
    const QStringList reread = {
        "qualityPngChanged()", "qualityJpegChanged()", "qualityWebpChanged()", "qualityHeicChanged()",
        "qualityPdfChanged()", "webpOptimizationChanged()", "pngOptimizationChanged()",
        "heicOptimizationChanged()"};
    // 17 signals: eight from seeding, eight as QML re-reads (webp before png in the lossless
    // group), then the png write itself.
    EXPECT_EQ(recorder.take(), seeded + reread + QStringList{"qualityPngChanged()"});

    // Under Manual a setter writes and signals, also for the same value.
    settings->setPngQuality(60);
    settings->setHeicLossless(true);
    EXPECT_EQ(recorder.take(), (QStringList{"qualityPngChanged()", "heicOptimizationChanged()"}));

    // Leaving Manual seeds nothing; QML re-reads everything.
    settings->qualityPresetsListModel()->setIndex(Settings::Soft);
    EXPECT_EQ(recorder.take(), reread);
}

TEST_F(SettingsTest, FormatsOutsideATableAreProgrammingErrors)
{
    const auto settings = make();
    // Undefined and SameAsInput have no quality entry; Jpeg and Pdf have none in the lossless
    // table.
    EXPECT_THROW(settings->quality(ViewModel::Undefined), std::out_of_range);
    EXPECT_THROW(settings->quality(ViewModel::SameAsInput), std::out_of_range);
    EXPECT_THROW(settings->lossless(ViewModel::Jpeg), std::out_of_range);
    EXPECT_THROW(settings->setLossless(ViewModel::Pdf, true, true), std::out_of_range);
    // A refused call changes nothing.
    EXPECT_EQ(settings->qualityPresetsListModel()->index(), Settings::Soft);
}

TEST_F(SettingsTest, TheEngineIsDisposedWithTheViewModel)
{
    auto settings = make();
    const std::shared_ptr<marlo::compressor::ApplicationContext> engine = settings->context();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(settings->context(), engine) << "one engine, shared";
    // Locking the weak pointer holds the async context alive past settings.reset, so disposed()
    // can still be read afterwards.
    const std::shared_ptr<marlo::AsyncContext> async = engine->asyncContextWeakPtr().lock();
    ASSERT_NE(async, nullptr);
    EXPECT_FALSE(async->disposed());

    settings.reset();

    // Destroying the view model is enough to dispose the engine's async context, even though this
    // test still holds the engine.
    EXPECT_TRUE(async->disposed());
}

}  // namespace
