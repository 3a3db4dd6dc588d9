/*
 * Tests the separate steps an item goes through: turning the toolbar's choice into engine
 * compression settings, laying out pixels for each encoder, reserving output names, announcing
 * state changes, refusing damaged pictures, limiting how many pictures are decoded at once,
 * keeping a settings snapshot, and sizing thumbnails. Most tests start a MediaKit with an output
 * format and folder, add input paths or pasted pictures, and wait for each item with
 * MediaKit::settle before checking it. The output-name tests also check the list in
 * kit.settings->pendingOutputPaths(), which holds every name reserved by an item not yet written
 * and is shared by all items of one kit.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Test-only hook: a screen's scale changed while the test runs.
#include <private/qhighdpiscaling_p.h>

#include <gtest/gtest.h>

#include <VexoImageCompressor/MediaItem.h>
#include <gui/ListModelWithIndex.h>

#include "MediaFixtures.h"
#include "MediaImages.h"
#include "MediaTestKit.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

namespace {

using namespace marlo::test::media;
using marlo::imagecompressor::CompressionSettings;
using ViewModel::MediaItem;
using ViewModel::detail::TaskChoice;

// Short names for the two compression types, so the case table stays readable.
constexpr auto lossy = CompressionSettings::CompressionType::Lossy;
constexpr auto lossless = CompressionSettings::CompressionType::Lossless;

// Only builds a path below this process's isolated root; callers create the folder themselves when
// they need it to exist.
QString folderIn(const char* name)
{
    return QString::fromStdString(marlo::test::isolatedRoot()) + QLatin1Char('/') + QLatin1String(name);
}

// The engine's settings for each mode, from the values the item took;
// qualities and the percentage clamped.
TEST(MediaTaskSettings, EachModeAsksTheEngineForWhatTheToolbarSays)
{
    // The weight expected when the requested size is larger than size_t can hold.
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    // An empty quality or weight means the engine is not given that setting at all.
    struct Case {
        const char* name;
        TaskChoice choice;
        ViewModel::FileFormat format;
        quint64 inputSize;
        std::optional<std::size_t> quality;
        std::optional<std::size_t> weight;
        CompressionSettings::CompressionType type;
    };
    // Worked rows: 30 per cent off 1,000,000 bytes asks for 700,000, and 33 per cent off 1001
    // bytes is 670.67, cut to 670. A percentage over 100 asks for 0 bytes, and one below 0 asks
    // for the whole input. A fixed size of 1999.9 is cut to 1999 whatever the input's size.
    // Lossless rows, including HEIC with its lossless flag set, get no quality. A choice of None
    // gives the same quality as Auto.
    const Case cases[] = {
        {"30 per cent off a million bytes", {TaskChoice::FileSize, true, 30, 0}, ViewModel::Png, 1000000, {}, 700000,
         lossy},
        {"a size in bytes ignores the input", {TaskChoice::FileSize, false, 30, 50000}, ViewModel::Jpeg, 1000000, {},
         50000, lossy},
        {"a fraction of a byte is cut", {TaskChoice::FileSize, false, 0, 1999.9}, ViewModel::WebP, 10, {}, 1999,
         lossy},
        {"a share is cut", {TaskChoice::FileSize, true, 33, 0}, ViewModel::Heic, 1001, {}, 670, lossy},
        {"over 100 per cent is 100", {TaskChoice::FileSize, true, 150, 0}, ViewModel::Png, 1000000, {}, 0, lossy},
        {"below 0 per cent is 0", {TaskChoice::FileSize, true, -5, 0}, ViewModel::Png, 1000000, {}, 1000000, lossy},
        {"a size beyond any file", {TaskChoice::FileSize, false, 0, 1e300}, ViewModel::Png, 1, {}, most, lossy},
        {"lossless", {TaskChoice::Lossless, false, 0, 0}, ViewModel::Png, 1, {}, {}, lossless},
        {"jpeg quality over 100", {TaskChoice::Auto, false, 0, 0, 150}, ViewModel::Jpeg, 1, 100, {}, lossy},
        {"webp quality below 0", {TaskChoice::Auto, false, 0, 0, -20}, ViewModel::WebP, 1, 0, {}, lossy},
        {"png quality", {TaskChoice::Auto, false, 0, 0, 60, false}, ViewModel::Png, 1, 60, {}, lossy},
        {"heic lossless flag", {TaskChoice::Auto, false, 0, 0, 70, true}, ViewModel::Heic, 1, {}, {}, lossless},
        {"no mode is taken as auto", {TaskChoice::None, false, 0, 0, 60}, ViewModel::Png, 1, 60, {}, lossy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CompressionSettings got =
            ViewModel::detail::compressionSettings(c.choice, c.format, c.inputSize);
        // Wraps the engine's value in std::optional<std::size_t> so it can be compared with the
        // expected optional whatever type the field stores.
        EXPECT_EQ(got.quality ? std::optional<std::size_t>(*got.quality) : std::nullopt, c.quality);
        EXPECT_EQ(got.desiredWeight ? std::optional<std::size_t>(*got.desiredWeight) : std::nullopt, c.weight);
        EXPECT_EQ(got.type, c.type);
    }
}

// The layouts each output format's encoder is given.
TEST(MediaPixels, EachFormatGetsChannelsItsEncoderTakes)
{
    // Four 6 x 4 sources: opaque gray, gray with alpha stored as ARGB with equal colour values,
    // opaque colour, and colour with alpha.
    QImage gray(6, 4, QImage::Format_Grayscale8);
    gray.fill(90);
    QImage grayAlpha(6, 4, QImage::Format_ARGB32);
    grayAlpha.fill(qRgba(90, 90, 90, 30));
    QImage colour(6, 4, QImage::Format_RGB32);
    colour.fill(qRgb(10, 200, 30));
    QImage colourAlpha(6, 4, QImage::Format_ARGB32);
    colourAlpha.fill(qRgba(10, 200, 30, 40));

    struct Case {
        const char* name;
        const QImage& image;
        ViewModel::FileFormat format;
        std::optional<bool> lossless;
        int channels;
    };
    // In these rows, PNG keeps one or two gray channels only when lossless is true; lossy or
    // unknown widens gray to RGB or RGBA. JPEG drops alpha, so gray with alpha becomes 1 channel
    // and colour with alpha becomes 3. WebP and HEIC get 3 or 4 channels here even for gray input.
    const Case cases[] = {
        {"gray to lossless png", gray, ViewModel::Png, true, 1},
        {"gray to lossy png", gray, ViewModel::Png, false, 3},
        {"gray to png from another input", gray, ViewModel::Png, std::nullopt, 3},
        {"gray+alpha to lossless png", grayAlpha, ViewModel::Png, true, 2},
        {"gray+alpha to lossy png", grayAlpha, ViewModel::Png, false, 4},
        {"colour+alpha to png", colourAlpha, ViewModel::Png, true, 4},
        {"colour to png", colour, ViewModel::Png, true, 3},
        {"gray to jpeg", gray, ViewModel::Jpeg, std::nullopt, 1},
        {"gray+alpha to jpeg", grayAlpha, ViewModel::Jpeg, std::nullopt, 1},
        {"colour+alpha to jpeg", colourAlpha, ViewModel::Jpeg, std::nullopt, 3},
        {"gray to webp", gray, ViewModel::WebP, std::nullopt, 3},
        {"colour+alpha to webp", colourAlpha, ViewModel::WebP, std::nullopt, 4},
        {"gray to heic", gray, ViewModel::Heic, std::nullopt, 3},
        {"colour+alpha to heic", colourAlpha, ViewModel::Heic, std::nullopt, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const marlo::image::Image got = ViewModel::detail::asSdkImage(c.image, c.format, c.lossless);
        EXPECT_EQ(got.channelsNumber(), c.channels);
        EXPECT_EQ(got.width(), 6);
        EXPECT_EQ(got.height(), 4);
        // Rows may be padded, so the stride is only bounded from below, and the buffer must hold
        // at least a stride for each of the 4 rows.
        ASSERT_GE(got.stride(), 6 * c.channels);
        ASSERT_GE(got.dataSize(), static_cast<std::size_t>(got.stride() * 4));
        // First pixel's bytes: the gray level, or the colour, then the alpha.
        const uint8_t* p = got.dataPtr();
        // For gray sources red equals the gray level, so comparing the first byte with qRed works
        // for one channel and for colour alike; alpha is the last byte when there are 2 or 4
        // channels.
        const QRgb source = c.image.pixel(0, 0);
        EXPECT_EQ(p[0], qRed(source));
        if (c.channels >= 3) {
            EXPECT_EQ(p[1], qGreen(source));
            EXPECT_EQ(p[2], qBlue(source));
        }
        if (c.channels == 2 || c.channels == 4) {
            EXPECT_EQ(p[c.channels - 1], qAlpha(source));
        }
    }
}

// Members are built before SetUp runs, so the folder paths exist as strings when SetUp creates the
// input folder and starts the kit with PNG output. Every test in this fixture therefore expects
// .png names.
class MediaOutputNames : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(inputs));
        kit.start(choose(Png), outputs);
    }

    MediaKit kit;
    const QString inputs = folderIn("inputs");
    const QString outputs = folderIn("outputs");
};

// Both inputs are named a.jpg, so the second reserves "a (1).png" when it is added, before either
// file is written.
TEST_F(MediaOutputNames, TwoInputsOfOneBatchWithOneNameGetTwoOutputs)
{
    ASSERT_TRUE(QDir().mkpath(inputs + QStringLiteral("/other")));
    writeWithQt(inputs + QStringLiteral("/a.jpg"), photo(64, 48), "jpg", 90);
    writeWithQt(inputs + QStringLiteral("/other/a.jpg"), photo(80, 40), "jpg", 90);

    const auto first = kit.add(inputs + QStringLiteral("/a.jpg"));
    const auto second = kit.add(inputs + QStringLiteral("/other/a.jpg"));
    EXPECT_EQ(first->outputFilePath(), outputs + QStringLiteral("/a.png"));
    EXPECT_EQ(second->outputFilePath(), outputs + QStringLiteral("/a (1).png"));
    // The pending list holds both reservations in the order the items were added until they are
    // written, and is empty once both have settled.
    EXPECT_EQ(kit.settings->pendingOutputPaths(), QStringList({first->outputFilePath(), second->outputFilePath()}));

    ASSERT_TRUE(MediaKit::settle(first));
    ASSERT_TRUE(MediaKit::settle(second));
    EXPECT_EQ(first->state(), MediaItem::DoneState);
    EXPECT_EQ(second->state(), MediaItem::DoneState);
    EXPECT_EQ(QImage(first->outputFilePath()).size(), QSize(64, 48));
    EXPECT_EQ(QImage(second->outputFilePath()).size(), QSize(80, 40));
    EXPECT_TRUE(kit.settings->pendingOutputPaths().isEmpty());
}

// An unreadable input fails with InvalidFormatError and gives its name back, so a later input with
// the same base name gets the plain b.png.
TEST_F(MediaOutputNames, ANameComesFreeWhenItsItemFailsBeforeWriting)
{
    writeFile(inputs + QStringLiteral("/b.png"), "not a picture");
    writeWithQt(inputs + QStringLiteral("/b.jpg"), photo(64, 48), "jpg", 90);

    const auto broken = kit.add(inputs + QStringLiteral("/b.png"));
    ASSERT_TRUE(MediaKit::settle(broken));
    EXPECT_EQ(broken->error(), MediaItem::InvalidFormatError);
    EXPECT_TRUE(kit.settings->pendingOutputPaths().isEmpty());

    const auto good = kit.add(inputs + QStringLiteral("/b.jpg"));
    EXPECT_EQ(good->outputFilePath(), outputs + QStringLiteral("/b.png"));
    ASSERT_TRUE(MediaKit::settle(good));
    EXPECT_EQ(good->state(), MediaItem::DoneState);
}

TEST_F(MediaOutputNames, ANameComesFreeWhenItsItemIsDroppedBeforeSubmitting)
{
    writeWithQt(inputs + QStringLiteral("/c.jpg"), photo(64, 48), "jpg", 90);
    {
        // The item is still in InitState when the scope ends; after that the pending list no
        // longer holds its name.
        const auto dropped = kit.add(inputs + QStringLiteral("/c.jpg"));
        EXPECT_EQ(dropped->state(), MediaItem::InitState);
        EXPECT_EQ(kit.settings->pendingOutputPaths().size(), 1);
    }
    EXPECT_TRUE(kit.settings->pendingOutputPaths().isEmpty());
}

TEST_F(MediaOutputNames, WithEveryNameTakenNothingIsSubmittedOrCounted)
{
    writeWithQt(inputs + QStringLiteral("/d.jpg"), photo(64, 48), "jpg", 90);
    // Reserves d.png and d (1).png through d (9999).png, 10000 names in all, so no numbered name
    // is left for the item.
    kit.settings->reserveOutputPath(outputs + QStringLiteral("/d.png"));
    for (int n = 1; n <= 9999; ++n)
        kit.settings->reserveOutputPath(outputs + QStringLiteral("/d (%1).png").arg(n));

    const auto item = kit.add(inputs + QStringLiteral("/d.jpg"));
    // With no name left, the item fails at once: InvalidOutputError, an empty output path, a title
    // still taken from the input's base name, no new reservation, and no finish label.
    EXPECT_EQ(item->state(), MediaItem::ErrorState);
    EXPECT_EQ(item->error(), MediaItem::InvalidOutputError);
    EXPECT_EQ(item->outputFilePath(), QString());
    EXPECT_EQ(item->title(), QStringLiteral("d"));
    EXPECT_EQ(kit.settings->pendingOutputPaths().size(), 10000);
    EXPECT_TRUE(kit.finishLabels().isEmpty());
    // Nothing was handed to the decoder or the engine: a later item, which
    // takes its decoding turn after it, is done before it would have changed.
    QSignalSpy changes(item.data(), &MediaItem::stateChanged);
    QSignalSpy thumbnails(item.data(), &MediaItem::thumbnailChanged);
    writeWithQt(inputs + QStringLiteral("/e.jpg"), photo(64, 48), "jpg", 90);
    const auto later = kit.add(inputs + QStringLiteral("/e.jpg"));
    ASSERT_TRUE(MediaKit::settle(later));
    EXPECT_EQ(later->state(), MediaItem::DoneState);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(thumbnails.count(), 0);
    EXPECT_EQ(item->state(), MediaItem::ErrorState);
    EXPECT_TRUE(item->thumbnail().isEmpty());
    EXPECT_EQ(QDir(outputs).entryList(QDir::Files), QStringList{QStringLiteral("e.png")});
}

// The states an image passes, each change announced with the state it left.
TEST_F(MediaOutputNames, StatesAreAnnouncedWithTheOldState)
{
    writeWithQt(inputs + QStringLiteral("/e.jpg"), photo(64, 48), "jpg", 90);
    QList<MediaItem::State> left;
    QList<MediaItem::State> entered;
    const auto item = kit.add(inputs + QStringLiteral("/e.jpg"));
    // The slot receives the state being left and reads the item's current state, so the new state
    // must already be set when the signal is emitted. The expected pairs are Init to Compress,
    // then Compress to Done.
    QObject::connect(item.data(), &MediaItem::stateChanged, item.data(), [&](MediaItem::State old) {
        left << old;
        entered << item->state();
    });
    QSignalSpy thumbnail(item.data(), &MediaItem::thumbnailChanged);
    QSignalSpy sizes(item.data(), &MediaItem::outputSizeChanged);
    ASSERT_TRUE(MediaKit::settle(item));
    EXPECT_EQ(left, (QList<MediaItem::State>{MediaItem::InitState, MediaItem::CompressState}));
    EXPECT_EQ(entered, (QList<MediaItem::State>{MediaItem::CompressState, MediaItem::DoneState}));
    EXPECT_EQ(thumbnail.count(), 1);
    EXPECT_EQ(sizes.count(), 1);
    // These two are URL forms, while outputFilePath() is a plain local path.
    EXPECT_TRUE(item->outputPath().startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(item->inputPath().startsWith(QStringLiteral("file:///")));

    QSignalSpy deleted(item.data(), &MediaItem::deleteRequested);
    // deleteItem passes its flag on as the only argument of one deleteRequested signal.
    item->deleteItem(true);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toBool(), true);
}

// Damaged files end as pictures that cannot be decoded, with nothing
// written: never as a grey-padded success, never after gigabytes.
TEST_F(MediaOutputNames, DamagedPicturesAreRefusedBeforeAnythingIsWritten)
{
    // Each damaged sample must end with InvalidFormatError and no output file; the check after the
    // loop shows that none of them produced a finish label.
    for (const DamagedFile& damaged : damagedPictures()) {
        SCOPED_TRACE(damaged.name.toStdString());
        writeFile(inputs + QLatin1Char('/') + damaged.name, damaged.bytes);
        const auto item = kit.add(inputs + QLatin1Char('/') + damaged.name);
        ASSERT_TRUE(MediaKit::settle(item));
        EXPECT_EQ(item->state(), MediaItem::ErrorState);
        EXPECT_EQ(item->error(), MediaItem::InvalidFormatError);
        EXPECT_FALSE(QFileInfo::exists(item->outputFilePath()));
    }
    EXPECT_TRUE(kit.finishLabels().isEmpty());
}

// A batch is decoded as the engine takes it: one picture per job thread and
// one waiting, the rest waits as paths; every item still ends as it would.
TEST_F(MediaOutputNames, ABatchIsDecodedAFewPicturesAtATime)
{
    // decoded counts the items currently in CompressState: it goes up on entry and down on
    // leaving. mostDecoded records the highest count, which should reflect scheduling and not the
    // ten inputs.
    QList<QSharedPointer<MediaItem>> items;
    int decoded = 0;
    int mostDecoded = 0;
    for (int i = 0; i < 10; ++i) {
        const QString path = inputs + QStringLiteral("/batch-%1.jpg").arg(i);
        writeWithQt(path, photo(900, 700), "jpg", 95);
        items << kit.add(path);
        // The item is used as the connection's context, so the slot is removed with it; the lambda
        // captures the raw pointer to avoid holding the shared pointer.
        QObject::connect(items.last().data(), &MediaItem::stateChanged, items.last().data(),
                         [&, item = items.last().data()](MediaItem::State old) {
                             if (item->state() == MediaItem::CompressState)
                                 mostDecoded = std::max(mostDecoded, ++decoded);
                             if (old == MediaItem::CompressState)
                                 --decoded;
                         });
    }
    for (const auto& item : items) {
        ASSERT_TRUE(MediaKit::settle(item));
        EXPECT_EQ(item->state(), MediaItem::DoneState);
        EXPECT_FALSE(item->thumbnail().isEmpty());
    }
    // One for each of the engine's two job threads and one ready for the
    // first to finish: fewer leaves a thread waiting, more holds pictures in
    // memory that no thread works on yet.
    EXPECT_EQ(mostDecoded, 3);
}

// An item follows the settings as they were when it was made, also when the
// user changes them while it waits for its picture: a grey PNG taken while
// the preset kept PNG lossless stays one lossless grey channel, and its
// label names that preset.
TEST(MediaSettingsSnapshot, AWaitingItemKeepsTheSettingsItWasMadeWith)
{
    MediaKit soft;
    const QString inputs = folderIn("snapshot-inputs");
    ASSERT_TRUE(QDir().mkpath(inputs));
    // The item is made under the Soft preset, which at this point keeps PNG lossless.
    soft.start(choose(SameAsInput, Auto, ViewModel::Settings::Soft), folderIn("snapshot-outputs"));
    writeEnginePng(inputs + QStringLiteral("/grey.png"), enginePicture(96, 64, 1));

    const auto item = soft.add(inputs + QStringLiteral("/grey.png"));
    ASSERT_EQ(item->state(), MediaItem::InitState);
    // The preset changes while the item still waits in InitState; the assertion shows that PNG is
    // now lossy in the live settings.
    soft.settings->qualityPresetsListModel()->setIndex(ViewModel::Settings::Medium);
    ASSERT_FALSE(soft.settings->lossless(ViewModel::Png));

    ASSERT_TRUE(MediaKit::settle(item));
    EXPECT_NE(item->state(), MediaItem::ErrorState);
    // PNG colour type 0 is gray without alpha, one channel. Following the lossy setting would have
    // widened the picture to RGB, which is colour type 2.
    EXPECT_EQ(pngColorType(readFile(item->outputFilePath())), 0);
    ASSERT_EQ(soft.finishLabels().size(), 1);
    EXPECT_TRUE(soft.finishLabels().first().contains(QStringLiteral("| optimization auto-soft")))
        << soft.finishLabels().first().toStdString();
}

// A row's thumbnail is made at the pixel ratio of the densest screen: sharp
// where a scaled screen draws the 40 x 40 square, and only that square is
// kept, whatever the picture's size and shape.
TEST(MediaThumbnails, MadeAtTheDensestScreensRatio)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Sets the screen factor back to 1.0 on every exit, including a failed ASSERT partway through
    // the loop.
    struct Restore {
        QScreen* screen;
        ~Restore() { QHighDpiScaling::setScreenFactor(screen, 1.0); }
    } restore{screen};
    const QString inputs = folderIn("thumbnail-inputs");
    ASSERT_TRUE(QDir().mkpath(inputs));
    writeWithQt(inputs + QStringLiteral("/wide.jpg"), photo(320, 120), "jpg", 90);

    struct Case {
        qreal ratio;
        int side;
    };
    // The side is 40 times the screen ratio: 41.6 at 1.04 becomes 42, and 2.0 gives 80.
    for (const Case c : {Case{1.0, 40}, Case{1.04, 42}, Case{2.0, 80}}) {
        SCOPED_TRACE(c.ratio);
        QHighDpiScaling::setScreenFactor(screen, c.ratio);
        ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), c.ratio);
        // A new kit for each ratio, so every thumbnail is made after the factor has changed.
        MediaKit kit;
        kit.start(choose(Png), folderIn("thumbnail-outputs"));
        const auto file = kit.add(inputs + QStringLiteral("/wide.jpg"));
        // One wide file (320 x 120) and one tall pasted picture (90 x 200), to show that the kept
        // thumbnail is square whatever the source's shape.
        const auto pasted = kit.paste(photo(90, 200));
        for (const auto& item : {file, pasted}) {
            ASSERT_TRUE(MediaKit::settle(item));
            ASSERT_FALSE(item->thumbnail().isEmpty());
            QSize stored;
            // Passing an empty requested size makes the provider report the stored pixmap's own
            // size in stored.
            kit.thumbnails->requestPixmap(item->thumbnail(), &stored, QSize());
            EXPECT_EQ(stored, QSize(c.side, c.side));
        }
    }
}

}  // namespace
