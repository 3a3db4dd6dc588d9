/*
 * Exercises the toolbar settings view model that holds the output format, optimization mode and
 * target size. Each test builds a fresh model over the application's settings store, drives it
 * through its three index lists and setters, then checks the getters and a snapshot of the stored
 * ini values. Stored integers are list positions, so the enums below mean the same entries in both
 * places. The tests pin down which defaults are written on construction, which sizes are refused,
 * how bytes follow the unit, how a format forces the mode back to Auto, and how an unknown format
 * raises a notification and an analytics event.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <base/NotifyList.h>
#include <feedback/Analytics.h>
#include <gui/ListModelWithIndex.h>
#include <gui/Translator.h>
#include <notification/Center.h>
#include <notification/Notification.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"
#include "QtPrinters.h"
#include "SettingsTestKit.h"
#include "SignalRecorder.h"

namespace {

using marlo::test::IniSnapshot;
using ViewModel::AdvancedCompressingSettings;

// Keys under the ToolBarSettings group; the first three hold list indexes and the last two hold
// plain numbers.
const QString extensionKey = QStringLiteral("ToolBarSettings/extensionType");
const QString optimizationKey = QStringLiteral("ToolBarSettings/optimization");
const QString unitKey = QStringLiteral("ToolBarSettings/unitSize");
const QString sizeKey = QStringLiteral("ToolBarSettings/fileSize");
const QString percentKey = QStringLiteral("ToolBarSettings/fileSizePercent");

// Positions in the three lists.
enum Format { SameAsInput, Png, Jpeg, WebP, Heic, Pdf };
// Format positions are cast to ViewModel::FileFormat and Mode positions to Optimization in the
// language test, so these orders must match the model's lists and enums.
enum Mode { Auto, Lossless, FileSize };
enum Unit { B, KB, MB, Percent };

class ToolbarTest : public testing::Test {
protected:
    // The table-driven tests call this again for each case before writing that case's stored
    // values.
    void SetUp() override { marlo::test::useApplicationNames(); }

    // Every call builds a new model, which reads the store in its constructor; this is how the
    // tests bring back stored choices.
    std::unique_ptr<AdvancedCompressingSettings> make() { return std::make_unique<AdvancedCompressingSettings>(); }
};

// Under Percent the byte size is still the initial 1024, because a percentage does not replace the
// last byte count.
TEST_F(ToolbarTest, EmptyStoreDefaultsAndWhatTheyWrite)
{
    const auto toolbar = make();

    EXPECT_EQ(toolbar->outputFormat(), ViewModel::SameAsInput);
    EXPECT_EQ(toolbar->optimization(), AdvancedCompressingSettings::Optimization::Auto);
    EXPECT_TRUE(toolbar->autoOptimizationEnabled());
    EXPECT_FALSE(toolbar->isLosslessOptimization());
    EXPECT_FALSE(toolbar->fileSizeOptimizationEnabled());
    EXPECT_EQ(toolbar->sizeUnit(), AdvancedCompressingSettings::SizeUnit::Percent);
    EXPECT_TRUE(toolbar->sizeInPercentage());
    EXPECT_FALSE(toolbar->sizeInBytes());
    EXPECT_EQ(toolbar->fileSize(), 1024.0);
    EXPECT_EQ(toolbar->fileSizePercent(), 50);
    EXPECT_EQ(toolbar->fileSizeInByte(), 1024.0);
    EXPECT_EQ(toolbar->extensionTypeList()->list(),
              (QStringList{"Same as Input", "PNG", "JPEG", "WebP", "HEIC", "PDF"}));
    EXPECT_EQ(toolbar->optimizationList()->list(), (QStringList{"Auto", "Lossless", "File Size"}));
    EXPECT_EQ(toolbar->unitList()->list(), (QStringList{"B", "KB", "MB", "%"}));

    const IniSnapshot ini;
    EXPECT_EQ(ini.value(extensionKey).toInt(), SameAsInput);
    EXPECT_EQ(ini.value(optimizationKey).toInt(), Auto);
    EXPECT_EQ(ini.value(unitKey).toInt(), Percent);
    EXPECT_EQ(ini.value(sizeKey).toDouble(), 1024.0);
    // Construction writes format, mode, unit and size back to the store, but not the percentage.
    EXPECT_FALSE(ini.contains(percentKey));
}

TEST_F(ToolbarTest, StoredChoicesComeBack)
{
    struct Case {
        const char* name;
        QVariantMap stored;
        int format, mode, unit;
        double size, bytes;
        int percent;
        QVariantMap rewritten;  // what the store holds afterwards
    };
    // Traced: "all set" gives 2.5 KB, that is 2.5 × 1024 = 2560 bytes. A stored 42.9 percent reads
    // as 42. A negative size under KB reads as 1024, giving 1024 × 1024 = 1048576 bytes. An index
    // outside its list reads as -1 for that list.
    const Case cases[] = {
        {"all set", {{extensionKey, WebP}, {optimizationKey, FileSize}, {unitKey, KB}, {sizeKey, 2.5},
                     {percentKey, 30}},
         WebP, FileSize, KB, 2.5, 2560, 30, {{sizeKey, 2.5}, {percentKey, 30}}},
        // The stored mode is not checked against the stored format.
        {"file size with PDF", {{extensionKey, Pdf}, {optimizationKey, FileSize}}, Pdf, FileSize, Percent,
         1024, 1024, 50, {{optimizationKey, FileSize}}},
        {"percentage truncated", {{percentKey, 42.9}}, SameAsInput, Auto, Percent, 1024, 1024, 42, {}},
        // A size the setter refuses reads as the initial one, which replaces it.
        {"size 0", {{sizeKey, 0}, {unitKey, B}}, SameAsInput, Auto, B, 1024, 1024, 50, {{sizeKey, 1024}}},
        {"negative size", {{sizeKey, -5}, {unitKey, KB}}, SameAsInput, Auto, KB, 1024, 1048576, 50,
         {{sizeKey, 1024}}},
        {"size no number", {{sizeKey, "big"}}, SameAsInput, Auto, Percent, 1024, 1024, 50, {{sizeKey, 1024}}},
        // An index outside its list leaves no entry current and is not written back.
        {"indexes outside", {{extensionKey, 9}, {optimizationKey, 3}, {unitKey, -4}}, -1, -1, -1, 1024, 1024, 50,
         {{extensionKey, 9}, {optimizationKey, 3}, {unitKey, -4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::test::useApplicationNames();
        marlo::test::storeSettings(c.stored);
        const auto toolbar = make();

        EXPECT_EQ(toolbar->extensionTypeList()->index(), c.format);
        EXPECT_EQ(toolbar->optimizationList()->index(), c.mode);
        EXPECT_EQ(toolbar->unitList()->index(), c.unit);
        EXPECT_EQ(toolbar->fileSize(), c.size);
        EXPECT_EQ(toolbar->fileSizeInByte(), c.bytes);
        EXPECT_EQ(toolbar->fileSizePercent(), c.percent);
        const IniSnapshot ini;
        // Only the keys listed in rewritten are checked, compared as doubles so that int and
        // double values compare alike.
        for (auto it = c.rewritten.cbegin(); it != c.rewritten.cend(); ++it)
            EXPECT_EQ(ini.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    }
}

TEST_F(ToolbarTest, TargetSizeInBytesFollowsTheUnit)
{
    // Converting the largest 64-bit count to double rounds it up to 2 to the 64th, so the clamped
    // result is compared with that rounded value.
    constexpr double maxBytes = static_cast<double>(std::numeric_limits<std::uint64_t>::max());
    struct Case {
        Unit unit;
        double size;
        double bytes;
    };
    // KB and MB sizes are multiplied by 1024 or 1048576 and their fraction is cut, so 0.0009 KB,
    // which is 0.9216 bytes, becomes 0; a size in B keeps its fraction.
    const Case cases[] = {
        {KB, 1.5, 1536},
        {MB, 0.3, 314572},  // 314572.8, fraction cut off
        {B, 10.5, 10.5},
        {KB, 0.0009, 0},
        {MB, 1e300, maxBytes},  // beyond what 64 bits hold: the largest byte count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.size);
        marlo::test::useApplicationNames();
        const auto toolbar = make();
        toolbar->unitList()->setIndex(c.unit);
        toolbar->setFileSize(c.size);
        EXPECT_EQ(toolbar->fileSize(), c.size);
        EXPECT_EQ(toolbar->fileSizeInByte(), c.bytes);
        // B, KB and MB all count as byte units; only Percent does not.
        EXPECT_TRUE(toolbar->sizeInBytes());
        EXPECT_EQ(IniSnapshot().value(sizeKey).toDouble(), c.size);
        EXPECT_EQ(IniSnapshot().value(unitKey).toInt(), c.unit);
    }
}

TEST_F(ToolbarTest, PercentKeepsTheLastByteSizeAndTheUnitRecomputesIt)
{
    const auto toolbar = make();
    toolbar->unitList()->setIndex(KB);
    toolbar->setFileSize(2);
    ASSERT_EQ(toolbar->fileSizeInByte(), 2048);

    QSignalSpy spy(toolbar.get(), &AdvancedCompressingSettings::fileSizeChanged);
    // Switching to Percent keeps the 2048 bytes computed under KB.
    toolbar->unitList()->setIndex(Percent);
    EXPECT_EQ(toolbar->fileSizeInByte(), 2048);
    EXPECT_TRUE(toolbar->sizeInPercentage());
    toolbar->setFileSize(4);
    // Under Percent, setFileSize stores the 4 but leaves the byte count alone.
    EXPECT_EQ(toolbar->fileSizeInByte(), 2048);

    toolbar->unitList()->setIndex(KB);
    // Returning to a byte unit recomputes the bytes from the stored 4: 4 × 1024 = 4096.
    EXPECT_EQ(toolbar->fileSizeInByte(), 4096);
    toolbar->unitList()->setIndex(MB);
    EXPECT_EQ(toolbar->fileSizeInByte(), 4 * 1048576);
    // The four signals come from the three unit changes and the setFileSize(4) call.
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(ToolbarTest, RefusedSizesAreNeitherAppliedNorStored)
{
    const auto toolbar = make();
    toolbar->unitList()->setIndex(KB);
    toolbar->setFileSize(3);
    QSignalSpy spy(toolbar.get(), &AdvancedCompressingSettings::fileSizeChanged);

    // Zero, negative, NaN and infinite sizes are all refused. setProperty returns true because the
    // property is writable; the setter itself discards the value.
    for (const double refused : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(toolbar->setProperty("fileSize", refused));
        EXPECT_EQ(toolbar->fileSize(), 3);
        EXPECT_EQ(toolbar->fileSizeInByte(), 3072);
        EXPECT_EQ(IniSnapshot().value(sizeKey).toDouble(), 3);
    }
    EXPECT_EQ(spy.count(), 0);

    // The same accepted value is stored and signalled again.
    toolbar->setFileSize(3);
    // Writing an accepted value equal to the current one still emits fileSizeChanged.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ToolbarTest, PercentageIsStoredAsGiven)
{
    const auto toolbar = make();
    QSignalSpy spy(toolbar.get(), &AdvancedCompressingSettings::fileSizeChanged);
    // Percentages are not range-checked: 0, 100 and 150 are each stored, and each emits a signal,
    // so three in all.
    for (const int percent : {0, 100, 150}) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(toolbar->setProperty("fileSizePercent", percent));
        EXPECT_EQ(toolbar->fileSizePercent(), percent);
        EXPECT_EQ(IniSnapshot().value(percentKey).toInt(), percent);
    }
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(ToolbarTest, TheOutputFormatDecidesTheModesAllowed)
{
    struct Case {
        const char* name;
        Mode before;
        Format format;
        Mode after;
        QList<int> disabled;
    };
    // PDF disables Lossless and File Size, and JPEG disables Lossless. When the current mode
    // becomes disabled it falls back to Auto; otherwise it is kept.
    const Case cases[] = {
        {"PDF from File Size", FileSize, Pdf, Auto, {Lossless, FileSize}},
        {"PDF from Lossless", Lossless, Pdf, Auto, {Lossless, FileSize}},
        {"JPEG from Lossless", Lossless, Jpeg, Auto, {Lossless}},
        {"JPEG keeps File Size", FileSize, Jpeg, FileSize, {Lossless}},
        {"PNG keeps Lossless", Lossless, Png, Lossless, {}},
        {"WebP keeps File Size", FileSize, WebP, FileSize, {}},
        {"HEIC keeps Lossless", Lossless, Heic, Lossless, {}},
        {"Same as Input keeps Lossless", Lossless, SameAsInput, Lossless, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marlo::test::useApplicationNames();
        // Start away from the format, so that choosing it is a change.
        marlo::test::storeSettings({{extensionKey, c.format == Png ? WebP : Png}, {optimizationKey, c.before}});
        const auto toolbar = make();

        toolbar->extensionTypeList()->setIndex(c.format);

        EXPECT_EQ(toolbar->optimizationList()->index(), c.after);
        // Both the getter and the QML-visible property must report the same disabled list.
        EXPECT_EQ(toolbar->disabledOptimizationIndexes(), c.disabled);
        EXPECT_EQ(toolbar->property("disabledOptimizationIndexes").value<QList<int>>(), c.disabled);
        EXPECT_EQ(toolbar->losslessCompressionAvailable(), !c.disabled.contains(Lossless));
        EXPECT_EQ(toolbar->fileSizeCompressionAvailable(), !c.disabled.contains(FileSize));
        const IniSnapshot ini;
        EXPECT_EQ(ini.value(extensionKey).toInt(), c.format);
        // The forced fallback to Auto is written to the store along with the new format.
        EXPECT_EQ(ini.value(optimizationKey).toInt(), c.after);
    }
}

// The toolbar keeps its labels in the language it was made in; a language
// chosen meanwhile, as the preferences choose it, changes no choice: each
// format still allows its modes and goes back to Auto where it must.
TEST_F(ToolbarTest, TheModesAllowedHoldInEveryLanguageChosenMeanwhile)
{
    // Starting in English gives the toolbar English labels; the loop below then switches the
    // language under the model it has already built.
    Gui::Translator::initialize(QStringLiteral("vexoImageCompressor"), QStringLiteral("en"));
    Gui::Translator* translator = Gui::Translator::instance();
    ASSERT_NE(translator, nullptr);
    Gui::ListModelWithIndex* languages = translator->languageList();
    // The check relies on a full language list, so a short list fails early.
    ASSERT_GE(languages->list().size(), 18);
    const auto toolbar = make();
    struct Case {
        Mode before;
        Format format;
        Mode after;
        QList<int> disabled;
    };
    const Case cases[] = {
        {FileSize, Pdf, Auto, {Lossless, FileSize}},
        {Lossless, Jpeg, Auto, {Lossless}},
        {Lossless, Png, Lossless, {}},
        {FileSize, SameAsInput, FileSize, {}},
    };
    for (int language = 0; language < languages->list().size(); ++language) {
        SCOPED_TRACE(languages->list().at(language).toStdString());
        languages->setIndex(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.format);
            // WebP allows every mode, so setting c.before is never refused before the format under
            // test is chosen.
            toolbar->extensionTypeList()->setIndex(WebP);
            toolbar->optimizationList()->setIndex(c.before);
            toolbar->extensionTypeList()->setIndex(c.format);

            EXPECT_EQ(toolbar->outputFormat(), static_cast<ViewModel::FileFormat>(c.format));
            EXPECT_EQ(toolbar->optimizationList()->index(), c.after);
            EXPECT_EQ(toolbar->optimization(), static_cast<AdvancedCompressingSettings::Optimization>(c.after));
            EXPECT_EQ(toolbar->autoOptimizationEnabled(), c.after == Auto);
            EXPECT_EQ(toolbar->isLosslessOptimization(), c.after == Lossless);
            EXPECT_EQ(toolbar->fileSizeOptimizationEnabled(), c.after == FileSize);
            EXPECT_EQ(toolbar->disabledOptimizationIndexes(), c.disabled);
        }
    }
    // Restores English so that later tests in this process see English labels.
    languages->setIndex(static_cast<int>(translator->languages().indexOf(QStringLiteral("en"))));
}

TEST_F(ToolbarTest, ChoosingPdfUnderFileSizeSignalsFormatThenMode)
{
    marlo::test::storeSettings({{optimizationKey, FileSize}});
    const auto toolbar = make();
    marlo::test::SignalRecorder recorder(toolbar.get());

    toolbar->extensionTypeList()->setIndex(Pdf);

    // The format change is signalled before the forced mode change, so a listener on the mode
    // already sees the new format.
    EXPECT_EQ(recorder.take(), (QStringList{"extensionTypeChanged()", "optimizationChanged()"}));
    EXPECT_TRUE(toolbar->autoOptimizationEnabled());
    EXPECT_FALSE(toolbar->fileSizeOptimizationEnabled());
}

// Points the analytics collector URL at a local fixture server and creates the analytics singleton
// over the test HTTP runtime; TearDown deletes the singleton again so that no later test inherits
// it.
class ToolbarUnknownFormatTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        marlo::test::storeSettings(
            {{QStringLiteral("Analytics/marloUrl"), QString::fromStdString(collector.url("/collect"))}});
        Feedback::Analytics::create(runtime.pool(), QString(), QStringLiteral("client"),
                                    QStringLiteral("Toolbar Test"), QStringLiteral("1.0"),
                                    Feedback::Analytics::MarloBackend);
        ASSERT_NE(Feedback::Analytics::instance(), nullptr);
    }

    void TearDown() override { Feedback::Analytics::deleter(); }

    marlo::test::FixtureServer collector;
    marlo::test::HttpRuntime runtime;
};

// Choosing no entry (index -1) is undone: the model returns to the stored JPEG, leaves the store
// unchanged, posts one notification and sends one analytics event.
TEST_F(ToolbarUnknownFormatTest, NoEntryCountsTheWishTellsTheUserAndGoesBack)
{
    marlo::test::storeSettings({{extensionKey, Jpeg}});
    const auto toolbar = make();
    marlo::test::SignalRecorder recorder(toolbar.get());
    // The notification's timestamp is in seconds since the epoch, so it must fall between these
    // two readings.
    const qint64 before = QDateTime::currentSecsSinceEpoch();

    toolbar->extensionTypeList()->setIndex(-1);

    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(toolbar->extensionTypeList()->index(), Jpeg);
    EXPECT_EQ(IniSnapshot().value(extensionKey).toInt(), Jpeg);
    // Only the return to the stored format is announced.
    EXPECT_EQ(recorder.take(), (QStringList{"extensionTypeChanged()"}));

    Base::NotifyList* notifications = Notification::Center::instance()->notifications();
    ASSERT_EQ(notifications->count(), 1);
    const auto notification = notifications->at(0).objectCast<Notification::Notification>();
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->type(), quint8{Notification::NotificationType::Information});
    EXPECT_EQ(notification->title(), QStringLiteral("Coming Soon"));
    EXPECT_EQ(notification->description(),
              QStringLiteral("Sorry, we don't support  yet but we will add it in the future."));
    EXPECT_FALSE(notification->isPinned());
    EXPECT_EQ(notification->duration(), 10);
    EXPECT_TRUE(notification->isPreserved());
    EXPECT_GE(notification->timestamp(), before);
    EXPECT_LE(notification->timestamp(), after);
    EXPECT_EQ(notification->firstAction(), nullptr);
    EXPECT_EQ(notification->secondAction(), nullptr);

    // Analytics sends its request asynchronously, so the test waits until the collector has
    // received one before reading its query.
    ASSERT_TRUE(collector.waitForRequests(1));
    const std::string query = collector.requests().at(0).query;
    // The query must carry the ExtensionType category and the Selection action.
    EXPECT_NE(query.find("&ec=ExtensionType&ea=Selection&z="), std::string::npos) << query;
}

}  // namespace
