/*
 * Drives the `Main` view model end to end on real files in a temporary folder, using the real
 * compression engine or `HeldEngine`, which holds tasks back. The news, advertisement and message
 * feeds point at an unreachable local port, so they fail without a network. `make` builds the
 * message centre, hands its ownership to `Main` and keeps a raw pointer for sending messages
 * directly. The helpers read the rows through the unfiltered source model, count rows not yet
 * finished, and wait over event-loop turns for rows to arrive or to finish. The tests cover adding
 * files from paths, URLs, the clipboard and hand-over messages, rows arriving in slices, counters
 * and actions, thumbnails, deleting outputs, cancelling tasks, filtering, links and notifications.
 */
#include <VexoImageCompressor/Main.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <advertisement/Advertisement.h>
#include <apputils/HandOver.h>
#include <base/Action.h>
#include <base/Log.h>
#include <base/NotifyList.h>
#include <base/QmlImageProvider.h>
#include <feedback/Links.h>
#include <feedback/Message.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <feedback/UrlParams.h>
#include <gui/ListModelWithIndex.h>
#include <marlo/AsyncContext.h>
#include <marlo/compressor/ApplicationContext.h>
#include <marlo/compressor/CompressionTask.h>
#include <notification/Center.h>
#include <notification/Notification.h>
#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/ApplicationLinks.h>
#include <VexoImageCompressor/MediaFilter.h>
#include <VexoImageCompressor/MediaItem.h>
#include <VexoImageCompressor/Settings.h>

#include "AnalyticsEvents.h"
#include "FileCalls.h"
#include "HttpRuntime.h"
#include "SettingsTestKit.h"
#include "support/HangGuard.h"
#include "support/RunAgain.h"
#include "support/UrlRecorder.h"

namespace {

using ViewModel::Main;
using ViewModel::MediaItem;

// The real engine, with every task held back on its way in until the test
// lets it go: a row's task can be handed over and not yet run.
class HeldEngine : public marlo::compressor::ApplicationContext {
public:
    // Disposal and the async context go straight to the wrapped real engine. Only `compress` is
    // intercepted.
    void dispose() override { m_engine->dispose(); }
    void compress(marlo::compressor::CompressionTask task, std::string resultPath,
                  CompletionHandler onComplete) override
    {
        // The task is stored rather than run, so its row stays in CompressState until `release` is
        // called.
        m_held.push_back({std::move(task), std::move(resultPath), std::move(onComplete)});
    }
    std::weak_ptr<marlo::AsyncContext> asyncContextWeakPtr() override { return m_engine->asyncContextWeakPtr(); }

    std::size_t held() const { return m_held.size(); }
    // Forwards each held task to the real engine in the order it arrived, then empties the list so
    // `held` goes back to 0.
    void release()
    {
        for (Held& held : m_held)
            m_engine->compress(std::move(held.task), std::move(held.resultPath), std::move(held.onComplete));
        m_held.clear();
    }

private:
    struct Held {
        marlo::compressor::CompressionTask task;
        std::string resultPath;
        CompletionHandler onComplete;
    };
    // Each `HeldEngine` creates its own real engine, which does the work once the tasks are
    // released.
    std::shared_ptr<marlo::compressor::ApplicationContext> m_engine = marlo::compressor::ApplicationContext::create();
    std::vector<Held> m_held;
};

// A fixed-colour square saved at quality 95. An `ASSERT` inside a void helper only leaves the
// helper, so the calling test goes on after a failed save.
void writeJpeg(const QString& path, int width = 64)
{
    QImage image(width, width, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    ASSERT_TRUE(image.save(path, "JPEG", 95)) << path.toStdString();
}

// The bytes are written through `QFile`, whose destructor closes the file at the end of the
// helper.
void writeText(const QString& path, const QByteArray& text = "not a picture")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class MainTest : public testing::Test {
protected:
    void SetUp() override
    {
        marlo::test::useApplicationNames(QStringLiteral("Main Test Org"), QStringLiteral("Main Test"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
        // The services the view model reaches, their feeds failing offline.
        Feedback::NewsCenter::create(runtime.pool(), QStringLiteral("http://127.0.0.1:1/news.json"));
        Feedback::Advertisement::create(runtime.context(), QStringLiteral("imagecompressor"),
                                        QStringLiteral("1.5.0"), QStringLiteral("http://127.0.0.1:1/ads.xml"));
        ASSERT_TRUE(QDir().mkpath(inputs()));
        // Stores the output folder setting, so outputs are written under the temporary folder's
        // "out" folder, where the tests look for them.
        marlo::test::storeSettings({{QStringLiteral("Settings/path"), outputs()}});
    }

    void TearDown() override
    {
        // `main` is destroyed first, while the notification centre and feeds it reaches still
        // exist. Only then are they emptied and deleted.
        main.reset();
        if (Notification::Center* center = Notification::Center::instance())
            center->setStorage({});
        Feedback::NewsCenter::deleter();
        Feedback::Advertisement::deleter();
    }

    // With no engine given, `Main` receives an empty pointer.
    Main& make(std::shared_ptr<marlo::compressor::ApplicationContext> engine = {})
    {
        Feedback::MessageCenterLaunchParams params{QStringLiteral("http://127.0.0.1:1/messages.xml"),
                                                   QStringLiteral("imagecompressor"), QStringLiteral("1.5.0"),
                                                   QStringLiteral("ubuntu-64"), 1};
        auto centre = std::make_unique<Feedback::MessageCenter>(runtime.pool(), std::move(params));
        // The raw pointer is taken before ownership moves into `Main`. It stays valid only as long
        // as `main` lives.
        messages = centre.get();
        main = std::make_unique<Main>(updates.manager(), runtime.pool(), std::move(centre), std::move(engine));
        return *main;
    }

    QString inputs() const { return folder.path() + QStringLiteral("/in"); }
    QString outputs() const { return folder.path() + QStringLiteral("/out"); }

    // Rows are read through the "object" role of the source model, so a filter phrase never hides
    // a row from the tests.
    QList<MediaItem*> items() const
    {
        QList<MediaItem*> result;
        QAbstractItemModel* model = main->mediaItems()->sourceModel();
        const int role = model->roleNames().key("object");
        for (int row = 0; row < model->rowCount(); ++row)
            result << qobject_cast<MediaItem*>(model->index(row, 0).data(role).value<QObject*>());
        return result;
    }

    // A row counts as unfinished in InitState or CompressState. The bool adds as 0 or 1.
    int unfinished() const
    {
        int count = 0;
        for (MediaItem* item : items())
            count += item->state() == MediaItem::InitState || item->state() == MediaItem::CompressState;
        return count;
    }

    // Opened files arrive over event-loop turns.
    bool waitForRows(int count)
    {
        return QTest::qWaitFor([this, count] { return main->itemsCount() == count; }, marlo::test::hangGuardMs);
    }

    bool waitUntilFinished()
    {
        // This waits much longer than a row arrival does, because real compressions have to
        // finish.
        return QTest::qWaitFor([this] { return unfinished() == 0; }, 60000);
    }

    // Keeps, in the order recorded, the labels of the "Compression" events whose action is "Add".
    // The tests compare only the part added after an earlier snapshot.
    QStringList addLabels() const
    {
        QStringList labels;
        for (const auto& event : analytics.eventsOf(QStringLiteral("Compression")))
            if (event.action == QLatin1String("Add"))
                labels << event.label;
        return labels;
    }

    QTemporaryDir folder;
    marlo::test::HttpRuntime runtime;
    marlo::test::AnalyticsEvents analytics{runtime.pool()};
    marlo::test::UpdateManagerFixture updates;
    std::unique_ptr<Main> main;
    // Owned by the view model.
    Feedback::MessageCenter* messages = nullptr;
};

TEST_F(MainTest, AddItemsTakesFilesAndTheTopOfFolders)
{
    // The "pictures" folder holds three JPEGs, one BMP, one text file, one sub-folder and one
    // hidden JPEG. Only the top-level pictures should be listed.
    const QString pictures = inputs() + "/pictures";
    const QString texts = inputs() + "/texts";
    ASSERT_TRUE(QDir().mkpath(pictures + "/sub"));
    ASSERT_TRUE(QDir().mkpath(texts));
    for (const char* name : {"a.jpg", "b.jpeg", "IMG.JPG", "sub/inner.jpg", ".hidden.jpg"})
        writeJpeg(pictures + "/" + name);
    QImage(8, 8, QImage::Format_RGB32).save(pictures + "/c.bmp", "BMP");
    writeText(pictures + "/notes.txt");
    writeText(texts + "/one.txt");
    writeText(texts + "/two.md");
    writeText(inputs() + "/letter.txt");
    writeJpeg(inputs() + "/single.jpg");

    struct Case {
        const char* name;
        QStringList paths;
        int items;
        QString label;
    };
    // Worked case: the file URL gives 1 row, the folder gives 4, and the missing path gives none,
    // for 5 rows in all.
    const Case cases[] = {
        {"folder: three JPEGs and a BMP, no sub-folder, no hidden file", {pictures}, 4,
         "source drag-and-drop | files-number 4"},
        {"folder of text files only", {texts}, 0, "source drag-and-drop | files-number 0"},
        {"missing path", {inputs() + "/gone.jpg"}, 0, "source drag-and-drop | files-number 0"},
        {"text file given directly", {inputs() + "/letter.txt"}, 1, "source drag-and-drop | files-number 1"},
        {"file URL, folder and missing path", {QUrl::fromLocalFile(inputs() + "/single.jpg").toString(), pictures,
                                                inputs() + "/gone"},
         5, "source drag-and-drop | files-number 5"},
        {"nothing", {}, 0, "source drag-and-drop | files-number 0"},
    };
    make();
    for (const Case& c : cases) {
        main->clearItems();
        const QStringList before = addLabels();
        // `addItems` returns true even when nothing was added.
        EXPECT_TRUE(main->addItems(c.paths, QStringLiteral("drag-and-drop"))) << c.name;
        EXPECT_EQ(main->itemsCount(), c.items) << c.name;
        // Each call adds exactly one "Add" event, and its label carries the number of files
        // listed, zero included.
        EXPECT_EQ(addLabels().mid(before.size()), QStringList{c.label}) << c.name;
    }

    main->clearItems();
    main->addItems({inputs() + "/letter.txt"}, QStringLiteral("context-menu"));
    ASSERT_EQ(items().size(), 1);
    // A text file named directly is listed and is already in ErrorState right after the call, with
    // no waiting.
    EXPECT_EQ(items()[0]->state(), MediaItem::ErrorState);

    main->clearItems();
    main->addItems({pictures}, QStringLiteral("ctrlo"));
    QStringList titles;
    for (MediaItem* item : items())
        titles << item->title();
    titles.sort();
    // Titles are file names without their extension. They are sorted because the order of the
    // folder listing is not part of the check.
    EXPECT_EQ(titles, (QStringList{"IMG", "a", "b", "c"}));
    EXPECT_TRUE(waitUntilFinished());
}

// Files named when the program starts, or by a later start that handed
// over, are taken as dropped ones: each file is listed whatever its name,
// and ends in its error when its format is not handled; a folder gives its
// pictures and documents. A message in another form (an older version's
// arguments) opens nothing.
TEST_F(MainTest, StartedFilesBecomeRowsWhateverTheirNames)
{
    const QString pictures = inputs() + "/started pictures";
    ASSERT_TRUE(QDir().mkpath(pictures));
    writeJpeg(pictures + "/in folder.jpg");
    writeText(pictures + "/notes.txt");
    writeJpeg(inputs() + "/noext");
    writeText(inputs() + "/photo.tif", QByteArray("II*\0", 4) + "not a picture");
    make();

    // "Same as Input" has no format for a .tif; a JPEG without an extension
    // becomes a PNG.
    main->openFiles({inputs() + "/photo.tif"});
    ASSERT_TRUE(waitForRows(1));
    // The format list is indexed by the format's value, so setting index `ViewModel::Png` makes
    // the following rows write PNG.
    main->advancedCompressingSettings()->extensionTypeList()->setIndex(ViewModel::Png);
    main->openFiles({inputs() + "/noext"});
    // A plain path message is not a hand-over and opens nothing. Only the encoded one adds the
    // folder's JPEG, for 3 rows: the `.tif`, `noext` and the folder's picture.
    main->receiveAlert(inputs() + "/program " + pictures);
    main->receiveAlert(AppUtils::HandOver::encode({pictures}));
    ASSERT_TRUE(waitForRows(3));
    EXPECT_TRUE(waitUntilFinished());

    QStringList rows;
    for (MediaItem* item : items())
        rows << item->title() + " " + QMetaEnum::fromType<MediaItem::State>().valueToKey(item->state()) + " " +
                    QMetaEnum::fromType<MediaItem::Error>().valueToKey(item->error());
    rows.sort();
    // The sorted rows are joined into one string, so a single comparison shows every title, state
    // and error together.
    EXPECT_EQ(rows.join(QStringLiteral(" | ")).toStdString(),
              "in folder DoneState NoError | noext DoneState NoError | photo ErrorState InvalidFormatError");
    EXPECT_TRUE(QFile::exists(outputs() + "/noext.png"));
}

// Thousands of opened files arrive a slice per event-loop turn, so the
// window answers meanwhile; the rows are those one call of addItems gives,
// newest first, and each call is one "Add" event once all of its rows are in.
TEST_F(MainTest, OpenedFilesArriveOverManyTurnsInOrder)
{
    constexpr int count = 500;
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // Titles are padded to four digits, so that text order and number order agree.
        paths << inputs() + QStringLiteral("/%1.txt").arg(i, 4, 10, QLatin1Char('0'));
        writeText(paths.back());
    }
    make();

    // A zero timer fires once per turn of the event loop.
    std::vector<int> seen;
    QTimer turns;
    turns.setInterval(0);
    // The timer records the row count once per event-loop turn, which makes the arrival steps
    // measurable.
    QObject::connect(&turns, &QTimer::timeout, [&] { seen.push_back(main->itemsCount()); });
    turns.start();
    // Two calls of 250 files each.
    main->openFiles(paths.mid(0, count / 2));
    main->openFiles(paths.mid(count / 2));
    // Nothing is listed within the call itself.
    EXPECT_EQ(main->itemsCount(), 0);
    ASSERT_TRUE(waitForRows(count));
    turns.stop();

    int largestStep = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
        largestStep = std::max(largestStep, seen[i] - seen[i - 1]);
    // The window waits for no more than a few dozen rows at a time.
    EXPECT_LE(largestStep, 50);
    // At least 500 / 50 = 10 recorded turns must show a partial list, so the arrival is spread
    // over many turns.
    EXPECT_GE(std::count_if(seen.begin(), seen.end(), [](int rows) { return rows > 0 && rows < count; }), count / 50);

    QStringList titles;
    for (MediaItem* item : items())
        titles << item->title();
    QStringList expected;
    // The expected titles run from the newest to the oldest, "0499" down to "0000", so the second
    // call's files sit above the first call's.
    for (int i = count - 1; i >= 0; --i)
        expected << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(addLabels(), (QStringList{"source command-line | files-number 250",
                                        "source command-line | files-number 250"}));
    EXPECT_TRUE(waitUntilFinished());
}

// Remove All while opened files are still arriving empties the list for good:
// files opened after it are the only rows, and they come after whatever was
// still to arrive would have.
TEST_F(MainTest, RemoveAllStopsOpenedFilesStillArriving)
{
    QStringList paths;
    for (int i = 0; i < 200; ++i) {
        paths << inputs() + QStringLiteral("/%1.txt").arg(i);
        writeText(paths.back());
    }
    writeText(inputs() + "/after.txt");
    make();
    main->openFiles(paths);
    // The list is cleared only after some rows have arrived but before all 200 have.
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->itemsCount() > 0; }, marlo::test::hangGuardMs));
    ASSERT_LT(main->itemsCount(), paths.size());
    main->clearItems();
    main->openFiles({inputs() + "/after.txt"});
    // Its listing ends after any earlier one's.
    ASSERT_TRUE(QTest::qWaitFor([this] { return addLabels().size() == 1; }, marlo::test::hangGuardMs));
    QStringList titles;
    for (MediaItem* item : items())
        titles << item->title();
    EXPECT_EQ(titles, QStringList{"after"});
    EXPECT_EQ(addLabels(), QStringList{"source command-line | files-number 1"});
    EXPECT_TRUE(waitUntilFinished());
}

// Reading a hand-over of 2 000 files and listing them costs a few file-system
// look-ups per file on the GUI thread, about six today: the file's own (is it
// a folder, does it exist, can it be read) and its output name's. 12 per file
// leaves room for Qt's own checks; a search through the text for names, run
// of words by run of words, makes millions.
TEST_F(MainTest, AHandOverOfThousandsCostsLookUpsInProportion)
{
    constexpr int count = 2000;
    // Worked bound: 12 look-ups per file times 2000 files allows at most 24000 counted calls.
    constexpr long perFile = 12;
    const QString many = inputs() + "/many";
    ASSERT_TRUE(QDir().mkpath(many));
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths << many + QStringLiteral("/%1.jpg").arg(i);
        writeText(paths.back());
    }
    // Logging is set up so the "Files listed" line is written to a file that the test can read.
    Base::Log::initialize({});
    make();
    const QString message = AppUtils::HandOver::encode(paths);

    long calls = 0;
    {
        // Only calls made on this thread while the counter exists are counted. The count is read
        // inside the block, before the destructor stops the counting.
        const marlo::test::FileCalls counter;
        main->receiveAlert(message);
        EXPECT_TRUE(waitForRows(count));
        calls = counter.count();
    }
    EXPECT_LE(calls, perFile * count) << calls << " look-ups";
    // The lower bound of one look-up per file shows that counting actually took place.
    EXPECT_GE(calls, count) << "no look-up counted: the counter is not in place";

    // The benchmark and the end-to-end tests wait for this line.
    const QString log = Base::Log::logFile();
    EXPECT_TRUE(QTest::qWaitFor(
        [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("Files listed: 2000");
        },
        marlo::test::hangGuardMs))
        << log.toStdString();
    // `main` is destroyed before logging is shut down.
    main.reset();
    Base::Log::shutdown();
}

TEST_F(MainTest, AddItemsFromUrlsTakesTextsAndUrls)
{
    writeJpeg(inputs() + "/one.jpg");
    writeJpeg(inputs() + "/two.jpg");
    const QString one = inputs() + "/one.jpg";
    const QString two = inputs() + "/two.jpg";
    struct Case {
        const char* name;
        QVariant paths;
        int items;
    };
    // Each case is a different shape of `QVariant`. The null variant gives no rows, yet the call
    // still returns true.
    const Case cases[] = {
        {"texts", QStringList{one, two}, 2},
        {"file URL texts", QStringList{QUrl::fromLocalFile(one).toString(), QUrl::fromLocalFile(two).toString()}, 2},
        {"URLs as QML drops them", QVariantList{QUrl::fromLocalFile(one), QUrl::fromLocalFile(two)}, 2},
        {"a list of URLs", QVariant::fromValue(QList<QUrl>{QUrl::fromLocalFile(one)}), 1},
        {"one text", QVariant(one), 1},
        {"nothing usable", QVariant(), 0},
    };
    make();
    for (const Case& c : cases) {
        main->clearItems();
        EXPECT_TRUE(main->addItemsFromUrls(c.paths, QStringLiteral("drag-and-drop"))) << c.name;
        EXPECT_EQ(main->itemsCount(), c.items) << c.name;
    }
    EXPECT_TRUE(waitUntilFinished());
}

TEST_F(MainTest, PasteTakesThePathThenUrlsThenTheImage)
{
    writeJpeg(inputs() + "/one.jpg");
    writeJpeg(inputs() + "/two.jpg");
    const QString one = inputs() + "/one.jpg";
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);

    struct Case {
        const char* name;
        std::function<QMimeData*()> data;
        QStringList titles;
    };
    // The cases follow the order of choice: text naming an existing path comes before URLs, URLs
    // before image data, and text that is not a path is ignored.
    const Case cases[] = {
        {"existing path as text", [&] { auto* d = new QMimeData; d->setText(inputs()); return d; }, {"one", "two"}},
        {"path text beats URLs",
         [&] {
             auto* d = new QMimeData;
             d->setUrls({QUrl::fromLocalFile(one)});
             d->setText(inputs());
             return d;
         },
         {"one", "two"}},
        {"URLs", [&] { auto* d = new QMimeData; d->setUrls({QUrl::fromLocalFile(one)}); return d; }, {"one"}},
        {"image", [&] { auto* d = new QMimeData; d->setImageData(picture); return d; }, {"Pasted Image"}},
        {"other text beside an image",
         [&] {
             auto* d = new QMimeData;
             d->setImageData(picture);
             d->setText(QStringLiteral("hello there"));
             return d;
         },
         {"Pasted Image"}},
        {"other text alone", [&] { auto* d = new QMimeData; d->setText(QStringLiteral("hello")); return d; }, {}},
    };
    make();
    for (const Case& c : cases) {
        main->clearItems();
        // The clipboard takes ownership of the `QMimeData` made by each case.
        QGuiApplication::clipboard()->setMimeData(c.data());
        const QStringList before = addLabels();
        main->pasteFromClipboard();
        QStringList titles;
        for (MediaItem* item : items())
            titles << item->title();
        titles.sort();
        EXPECT_EQ(titles, c.titles) << c.name;
        // Every "Add" event from a paste is labelled with the "ctrlv" source.
        for (const QString& label : addLabels().mid(before.size()))
            EXPECT_TRUE(label.startsWith("source ctrlv | ")) << c.name << label.toStdString();
    }
    // A pasted image with "Same as Input" cannot be written.
    ASSERT_EQ(items().size(), 0);
    QGuiApplication::clipboard()->setMimeData([&] { auto* d = new QMimeData; d->setImageData(picture); return d; }());
    main->pasteFromClipboard();
    ASSERT_EQ(items().size(), 1);
    // The output format is never changed in this test, so it is still "Same as Input".
    EXPECT_EQ(items()[0]->state(), MediaItem::ErrorState);
    EXPECT_TRUE(waitUntilFinished());
}

TEST_F(MainTest, CompressCountFollowsAddStateMovesRemoveAndClear)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        writeJpeg(inputs() + "/" + name);
    writeText(inputs() + "/d.txt");
    Main& model = make();
    QSignalSpy changes(&model, &Main::compressCountChanged);
    QSignalSpy counts(&model, &Main::itemsCountChanged);
    Base::Action* clear = model.clearItemsAction();
    EXPECT_FALSE(clear->isEnabled());

    model.addItems({inputs() + "/a.jpg", inputs() + "/b.jpg", inputs() + "/c.jpg", inputs() + "/d.txt"},
                   QStringLiteral("drag-and-drop"));
    EXPECT_EQ(model.itemsCount(), 4);
    EXPECT_EQ(model.compressCount(), 3);
    EXPECT_EQ(model.compressCount(), unfinished());
    // Adding four files fires each signal four times, once per row, even though the compress count
    // ends at 3.
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(counts.count(), 4);
    EXPECT_TRUE(clear->isEnabled());

    // Every move out of the unfinished states counts down once.
    ASSERT_TRUE(waitUntilFinished());
    EXPECT_EQ(model.compressCount(), 0);

    // Removing unfinished items counts them down; finished ones do not.
    model.addItems({inputs() + "/a.jpg", inputs() + "/b.jpg"}, QStringLiteral("drag-and-drop"));
    EXPECT_EQ(model.compressCount(), 2);
    // Rows are newest first, so row 0 is the just-added `b.jpg`, still unfinished. Removing it
    // brings the count from 2 to 1 and the rows from 6 to 5.
    items()[0]->deleteItem(false);
    EXPECT_EQ(model.compressCount(), 1);
    EXPECT_EQ(model.itemsCount(), 5);
    // The last row is the oldest, the text file in its error. Removing it leaves the compress
    // count at 1.
    items().last()->deleteItem(false);
    EXPECT_EQ(model.compressCount(), 1);
    EXPECT_EQ(model.itemsCount(), 4);
    EXPECT_EQ(model.compressCount(), unfinished());

    changes.clear();
    clear->trigger();
    EXPECT_EQ(model.itemsCount(), 0);
    EXPECT_EQ(model.compressCount(), 0);
    // Clearing four rows fires the count signal four times, once per removed row.
    EXPECT_EQ(changes.count(), 4);
    EXPECT_FALSE(clear->isEnabled());

    // Removing the only item disables the action again.
    model.addItems({inputs() + "/d.txt"}, QStringLiteral("drag-and-drop"));
    EXPECT_TRUE(clear->isEnabled());
    items()[0]->deleteItem(false);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(model.compressCount(), 0);
}

// A thumbnail lives as long as its row: removing the row, alone or with the
// others, releases it.
TEST_F(MainTest, RemovedRowsReleaseTheirThumbnails)
{
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        writeJpeg(inputs() + "/" + name);
    Main& model = make();
    auto* provider = dynamic_cast<Base::Qml::ImageProvider*>(model.thumbnailProvider());
    ASSERT_NE(provider, nullptr);
    model.addItems({inputs() + "/a.jpg", inputs() + "/b.jpg", inputs() + "/c.jpg"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    QStringList thumbnails;
    for (MediaItem* item : items()) {
        // A row's thumbnail string is the key under which its pixmap is held in the provider.
        thumbnails << item->thumbnail();
        ASSERT_TRUE(provider->containsPixmap(thumbnails.last())) << thumbnails.last().toStdString();
    }

    items()[1]->deleteItem(false);
    EXPECT_FALSE(provider->containsPixmap(thumbnails[1]));
    EXPECT_TRUE(provider->containsPixmap(thumbnails[0]));
    EXPECT_TRUE(provider->containsPixmap(thumbnails[2]));

    // `clearItems(false)` removes the rows but keeps their files, and that must still release
    // every remaining thumbnail.
    model.clearItems(false);
    for (const QString& thumbnail : thumbnails)
        EXPECT_FALSE(provider->containsPixmap(thumbnail)) << thumbnail.toStdString();
}

TEST_F(MainTest, DeletingWithFilesRemovesOnlyWrittenOutputs)
{
    writeJpeg(inputs() + "/photo.jpg", 256);
    writeText(inputs() + "/letter.txt");
    Main& model = make();
    model.addItems({inputs() + "/photo.jpg", inputs() + "/letter.txt"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    ASSERT_EQ(items().size(), 2);
    // Rows are newest first: row 0 is the text file, which failed, and row 1 is the photo, which
    // was written.
    MediaItem* failed = items()[0];
    MediaItem* done = items()[1];
    ASSERT_EQ(failed->state(), MediaItem::ErrorState);
    ASSERT_TRUE(done->state() == MediaItem::DoneState || done->state() == MediaItem::WarningState);
    const QString written = done->outputFilePath();
    ASSERT_TRUE(QFileInfo::exists(written));
    // Someone else's file where the failed item would have written.
    const QString foreign = failed->outputFilePath();
    ASSERT_FALSE(foreign.isEmpty());
    writeText(foreign, "the user's own");

    failed->deleteItem(true);
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_EQ(model.itemsCount(), 1);
    done->deleteItem(true);
    EXPECT_FALSE(QFileInfo::exists(written));
    EXPECT_EQ(model.itemsCount(), 0);

    // Clearing with files: the same rule for every item.
    model.addItems({inputs() + "/photo.jpg", inputs() + "/letter.txt"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    const QString secondWritten = items()[1]->outputFilePath();
    const QString secondForeign = items()[0]->outputFilePath();
    writeText(secondForeign, "the user's own");
    ASSERT_TRUE(QFileInfo::exists(secondWritten));
    model.clearItems(true);
    EXPECT_FALSE(QFileInfo::exists(secondWritten));
    EXPECT_TRUE(QFileInfo::exists(secondForeign));
    // Deleting with files removes outputs only: the input photo stays.
    EXPECT_TRUE(QFileInfo::exists(inputs() + "/photo.jpg"));

    // Without files nothing is removed.
    model.addItems({inputs() + "/photo.jpg"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    const QString kept = items()[0]->outputFilePath();
    items()[0]->deleteItem(false);
    EXPECT_TRUE(QFileInfo::exists(kept));
}

// Only the file an item wrote is removed: whatever was put at its output
// path afterwards stays, another item's output or the user's own file.
TEST_F(MainTest, DeletingWithFilesLeavesAFileThatReplacedTheOutput)
{
    writeJpeg(inputs() + "/photo.jpg", 256);
    Main& model = make();
    model.addItems({inputs() + "/photo.jpg"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    MediaItem* first = items()[0];
    const QString output = first->outputFilePath();
    ASSERT_TRUE(QFile::remove(output));
    // With the name free again, the next run writes it.
    model.addItems({inputs() + "/photo.jpg"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(waitUntilFinished());
    // The second run gets the same output name, because the first output was removed before it
    // ran.
    ASSERT_EQ(items()[0]->outputFilePath(), output);
    ASSERT_TRUE(QFileInfo::exists(output));

    // The first row did write this path once, but the file now there was written by the second
    // row, so it must stay.
    first->deleteItem(true);
    EXPECT_TRUE(QFileInfo::exists(output)) << "another item's output was removed";
    ASSERT_EQ(model.itemsCount(), 1);

    // The same bytes, but a file of the user's own.
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();
    ASSERT_TRUE(QFile::remove(output));
    // The rewritten file has identical bytes, yet it must still stay, so matching content alone
    // does not make a file count as a row's output.
    writeText(output, bytes);
    model.clearItems(true);
    EXPECT_TRUE(QFileInfo::exists(output)) << "the user's file was removed";
    EXPECT_EQ(model.itemsCount(), 0);
}

// Every way of removing a row calls off its task: once the engine is done
// with it, nothing is written for the row, nor left half-written beside.
TEST_F(MainTest, ARowRemovedWhileCompressingLeavesNoOutput)
{
    struct Way {
        const char* name;
        std::function<void (Main&, MediaItem&)> remove;
    };
    const Way ways[] = {
        {"remove", [](Main&, MediaItem& item) { item.deleteItem(false); }},
        {"delete-file", [](Main&, MediaItem& item) { item.deleteItem(true); }},
        {"remove-all", [](Main& model, MediaItem&) { model.clearItems(false); }},
        {"delete-all-files", [](Main& model, MediaItem&) { model.clearItems(true); }},
    };
    const auto engine = std::make_shared<HeldEngine>();
    Main& model = make(engine);
    // Waits until the settings view model holds no pending output paths, meaning the engine has
    // finished the cancelled task.
    const auto settled = [&] {
        return QTest::qWaitFor([&] { return model.settingsViewModel()->pendingOutputPaths().isEmpty(); }, 60000);
    };
    // Hidden files are listed too, so a half-written file beside the output would be caught.
    const auto written = [&] { return QDir(outputs()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const QString input = inputs() + QLatin1Char('/') + QLatin1String(way.name) + QStringLiteral(".jpg");
        writeJpeg(input, 256);
        model.addItems({input}, QStringLiteral("drag-and-drop"));
        // The task reaches the engine over event-loop turns and is then held there, with its row
        // in CompressState.
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine->held() == 1; }, 60000));
        ASSERT_EQ(items().size(), 1);
        ASSERT_EQ(items()[0]->state(), MediaItem::CompressState);
        way.remove(model, *items()[0]);
        EXPECT_EQ(model.itemsCount(), 0);
        // The engine runs the task only after the row is gone, so any file written now would come
        // from a called-off task.
        engine->release();
        ASSERT_TRUE(settled());
        EXPECT_EQ(written(), QStringList());
    }

    // A row that stays is written.
    writeJpeg(inputs() + "/kept.jpg", 256);
    // The control case: the same held-then-released path still writes its output when the row
    // stays.
    model.addItems({inputs() + "/kept.jpg"}, QStringLiteral("drag-and-drop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->held() == 1; }, 60000));
    engine->release();
    ASSERT_TRUE(waitUntilFinished());
    EXPECT_EQ(items()[0]->state(), MediaItem::DoneState);
    EXPECT_EQ(written(), QStringList{QFileInfo(items()[0]->outputFilePath()).fileName()});
}

TEST_F(MainTest, FilterIgnoresLetterCase)
{
    for (const char* name : {"Holiday.jpg", "holiday-2.jpg", "work.jpg"})
        writeJpeg(inputs() + "/" + name);
    Main& model = make();
    model.addItems({inputs()}, QStringLiteral("drag-and-drop"));
    ViewModel::MediaFilter* filter = model.mediaItems();
    QSignalSpy phrases(filter, &ViewModel::MediaFilter::filterPhraseChanged);
    struct Case {
        QString phrase;
        int rows;
    };
    // Worked trace: "" equals the starting null string and fires nothing. The next five phrases
    // each differ from the last, giving 5 signals. The final null string equals "" and fires
    // nothing.
    const Case cases[] = {{"", 3}, {"HOLIDAY", 2}, {"holiday-", 1}, {"Work", 1}, {"x", 0}, {"", 3}};
    int announced = 0;
    QString previous;
    for (const Case& c : cases) {
        filter->setFilterPhrase(c.phrase);
        // A signal is expected only when the phrase really changes.
        announced += c.phrase != previous;
        previous = c.phrase;
        EXPECT_EQ(filter->rowCount(), c.rows) << c.phrase.toStdString();
        EXPECT_EQ(phrases.count(), announced);
    }
    filter->setFilterPhrase(QString());
    EXPECT_EQ(phrases.count(), announced);
    EXPECT_TRUE(waitUntilFinished());
}

TEST_F(MainTest, EachPageOpensItsLink)
{
    // The link provider and the URL parameters are process-wide, so this test installs them and
    // removes them itself at the end.
    Feedback::Links::reset(std::make_unique<VexoImageCompressor::ApplicationLinks>());
    Feedback::UrlParams::create(QStringLiteral("imagecompressor"), QStringLiteral("de"), QString());
    Main& model = make();
    // The recorder collects the addresses that would be opened instead of opening them.
    marlo::test::UrlRecorder recorder;
    struct Case {
        void (Main::*show)();
        QString expected;
    };
    // Only the pages that carry the locale get the source and locale parameters. The social pages
    // are opened as they stand.
    const Case cases[] = {
        {&Main::showSite, "https://www.vexoapps.com?source=imagecompressor&redirect-locale=de"},
        {&Main::showHelpCenter, "https://www.vexoapps.com/help?source=imagecompressor&redirect-locale=de"},
        {&Main::showTwitter, "https://twitter.com/vexoapps"},
        {&Main::showReddit, "https://www.reddit.com/r/vexoapps/"},
        {&Main::showYoutube, "https://www.youtube.com/@vexoapps"},
    };
    for (const Case& c : cases) {
        recorder.opened.clear();
        (model.*c.show)();
        // Both sides go through `QUrl`'s normal form, so they are compared after the same
        // encoding.
        EXPECT_EQ(recorder.opened, QStringList{QUrl(c.expected, QUrl::TolerantMode).toString()})
            << c.expected.toStdString();
    }
    Feedback::UrlParams::deleter();
    Feedback::Links::reset(nullptr);
}

// Without a mail program the feedback page opens instead, once the failed
// start is reported. The program is looked for on PATH, which this case's
// own run is given from its start: changed here, it would move under the
// runtime's threads.
TEST_F(MainTest, WithoutAMailProgramTheFeedbackPageOpens)
{
    // The first run starts this case again in a child process whose PATH points at an empty
    // folder, then only checks that the child exited with 0. The checks below run in the child.
    if (!marlo::test::runningAgain()) {
        QTemporaryDir empty;
        ASSERT_TRUE(empty.isValid());
        EXPECT_EQ(marlo::test::runAgainWith({{"PATH", QFile::encodeName(empty.path()).toStdString()}}), 0);
        return;
    }
    Feedback::Links::reset(std::make_unique<VexoImageCompressor::ApplicationLinks>());
    Feedback::UrlParams::create(QStringLiteral("imagecompressor"), QStringLiteral("de"), QString());
    Main& model = make();
    marlo::test::UrlRecorder recorder;
    for (void (Main::*mail)() : {&Main::showFeedback, &Main::showSupport}) {
        recorder.opened.clear();
        (model.*mail)();
        // The failed start of the mail program is reported later, so this waits for the feedback
        // page to be opened.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.opened.isEmpty(); }, 120000));
        EXPECT_EQ(recorder.opened,
                  QStringList{QUrl("https://feedback.vexoapps.com?source=imagecompressor&redirect-locale=de",
                                   QUrl::TolerantMode)
                                  .toString()});
    }
    Feedback::UrlParams::deleter();
    Feedback::Links::reset(nullptr);
}

TEST_F(MainTest, FeedMessagesBecomeNotifications)
{
    make();
    Notification::Center* center = Notification::Center::instance();
    // The centre is process-wide, so the test counts only the notifications added after this
    // point.
    const int before = center->notifications()->count();
    Feedback::Message message;
    message.id = QStringLiteral("welcome-1");
    message.title = QStringLiteral("Welcome");
    message.content = QStringLiteral("Thanks for trying us");
    // Messages are fed straight through the kept pointer, without going through the network feed.
    messages->processMessages({message});
    ASSERT_EQ(center->notifications()->count(), before + 1);
    // The new notification is at index 0, so newest items come first.
    const auto shown = center->notifications()->at(0).objectCast<Notification::Notification>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Welcome");
    EXPECT_EQ(shown->description(), "Thanks for trying us");
}

TEST_F(MainTest, TheAboutRecordNamesTheMaker)
{
    Main& model = make();
    EXPECT_EQ(model.about().company(), "Vexo Apps");
    // The stage is empty and the thumbnail provider exists as soon as `Main` is built. A new model
    // has no rows.
    EXPECT_EQ(model.about().stage(), QString());
    EXPECT_NE(model.thumbnailProvider(), nullptr);
    EXPECT_EQ(model.mediaItems()->sourceModel()->rowCount(), 0);
}

}  // namespace
