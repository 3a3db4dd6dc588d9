/*
 * Main is the application's main view model. It keeps the compression rows as MediaItem objects in
 * a NotifyList, shown through a NotifyListModel and filtered by MediaFilter. Rows come from
 * dropped or pasted paths, URLs and images, or from files opened at start, which are queued as
 * Listings and added a slice at a time through queued calls. Every insert or removal passes
 * through onMediaListChanged, which wires each row's signals and keeps m_compressCount, the number
 * of unfinished rows, in step with their state changes. Smaller slots open web links and feedback
 * pages.
 */
#include <VexoImageCompressor/Main.h>

#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <advertisement/Advertisement.h>
#include <base/Desktop.h>
#include <base/Log.h>
#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <base/QmlImageProvider.h>
#include <base/SignalArgs.h>
#include <feedback/Analytics.h>
#include <feedback/Communication.h>
#include <feedback/Links.h>
#include <feedback/Message.h>
#include <feedback/MessageCenter.h>
#include <feedback/NewsCenter.h>
#include <notification/Center.h>
#include <SoftwareUpdate/Manager.h>
#include <VexoImageCompressor/AdvancedCompressingSettings.h>
#include <VexoImageCompressor/MediaFilter.h>
#include <VexoImageCompressor/Settings.h>

namespace ViewModel {

namespace {

const QString companyName = QStringLiteral("Vexo Apps");
// Source labels reach only the analytics events; both addItem overloads ignore their source
// argument.
const QString pasteSource = QStringLiteral("ctrlv");
const QString commandLineSource = QStringLiteral("command-line");

// Rows in InitState or CompressState are the unfinished ones counted in m_compressCount.
bool isUnfinished(MediaItem::State state)
{
    return state == MediaItem::InitState || state == MediaItem::CompressState;
}

// Takes a Links member getter so each show* slot is one line; does nothing when no Links instance
// is set.
void openLink(QString (Feedback::Links::*getter)())
{
    if (Feedback::Links* links = Feedback::Links::instance())
        Base::Desktop::open(QUrl((links->*getter)(), QUrl::TolerantMode));
}

// A file URL becomes its local path; any other text, a plain path or a non-file URL, comes back
// unchanged.
QString localPath(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : text;
}

}  // namespace

// Wildcards applied only when a folder is expanded; a file named directly is taken whatever its
// extension.
const QStringList& Main::validExtensions()
{
    static const QStringList filters{
        QStringLiteral("*.jpg"),  QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.webp"),
        QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.pdf"), QStringLiteral("*.bmp"),
        QStringLiteral("*.jfif"), QStringLiteral("*.raw"),  QStringLiteral("*.gif"), QStringLiteral("*.ico"),
        QStringLiteral("*.svg"),  QStringLiteral("*.eps"),
    };
    return filters;
}

Main::Main(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
           const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
           std::unique_ptr<Feedback::MessageCenter> messageCenter,
           std::shared_ptr<marlo::compressor::ApplicationContext> engine)
    : MainViewModelWithDefaultAppDb(updateManager, requestsPool, std::move(messageCenter), QString())
    , m_adReceiver(nullptr)
    , m_thumbnailProvider(QSharedPointer<Base::Qml::ImageProvider>::create(Qt::IgnoreAspectRatio))
    , m_settings(QSharedPointer<Settings>::create(updateManager, std::move(engine)))
    , m_toolbarSettings(QSharedPointer<AdvancedCompressingSettings>::create())
    , m_mediaList(std::make_unique<Base::NotifyList>())
    , m_listModel(std::make_unique<Base::NotifyListModel>(m_mediaList.get(), QStringList()))
    , m_filter(QSharedPointer<MediaFilter>::create())
    , m_clearItemsAction(nullptr)
{
    setCompany(companyName);
    m_filter->setSourceModel(m_listModel.get());
    // Re-evaluates the filter now that the proxy has its source model.
    m_filter->invalidate();

    m_clearItemsAction.setEnabled(false);
    // The clear action passes false, so output files already written stay on disk.
    connect(&m_clearItemsAction, &Base::Action::triggered, this, [this] { clearItems(false); });

    if (Feedback::MessageCenter* centre = this->messageCenter())
        centre->start();
    if (Feedback::NewsCenter* news = Feedback::NewsCenter::instance())
        news->update();

    // Connected before settings are restored and the app database loaded, so every row inserted
    // from then on is wired and counted.
    connect(m_mediaList.get(), &Base::NotifyList::listChanged, this, &Main::onMediaListChanged);
    m_settings->restore();
    loadAppDb();
}

Main::~Main()
{
    // The requests pool is stopped before the rows are cleared.
    stopAndResetRequestsPool();
    // Items let go of the view model while it still exists.
    m_mediaList->clear();
}

QQuickImageProvider* Main::thumbnailProvider() const
{
    return m_thumbnailProvider.data();
}

QQuickImageProvider* Main::bannerProvider() const
{
    return m_adReceiver.bannerProvider();
}

Settings* Main::settingsViewModel() const
{
    return m_settings.data();
}

AdvancedCompressingSettings* Main::advancedCompressingSettings() const
{
    return m_toolbarSettings.data();
}

MediaFilter* Main::mediaItems() const
{
    return m_filter.data();
}

AppUtils::Qml::AdReceiver* Main::adReceiver()
{
    return &m_adReceiver;
}

int Main::itemsCount() const
{
    return m_mediaList->count();
}

// QML may hand over a string list or a list of QUrl; both become text for addItems.
bool Main::addItemsFromUrls(const QVariant& paths, const QString& source)
{
    QStringList texts;
    if (paths.canConvert<QStringList>()) {
        texts = paths.toStringList();
    } else {
        const QList<QUrl> urls = paths.value<QList<QUrl>>();
        for (const QUrl& url : urls)
            texts << url.toString();
    }
    return addItems(texts, source);
}

// Walks the paths twice: first to count the files expected, then to add them. It returns true only
// when the number added matches the count; as addItem always returns true, a difference comes from
// files or folders changing between the two walks.
bool Main::addItems(const QStringList& paths, const QString& source)
{
    QStringList localPaths;
    for (const QString& text : paths)
        localPaths << localPath(text);

    // E.g. a folder holding 3 jpg files and a txt, a missing file and b.png give expected 4: the
    // txt is outside the filters and the missing file is skipped.
    int expected = 0;
    for (const QString& path : localPaths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            QDirIterator entries(path, validExtensions(), QDir::Files);
            while (entries.hasNext()) {
                entries.next();
                ++expected;
            }
        } else if (info.exists()) {
            ++expected;
        }
    }

    int images = 0;
    int pdfs = 0;
    const auto take = [&](const QString& path, bool isLast) {
        if (!addItem(path, source, isLast))
            return;
        // The suffix test is case-sensitive, so "a.PDF" is counted with the images.
        if (QFileInfo(path).suffix() == QLatin1String("pdf"))
            ++pdfs;
        else
            ++images;
    };
    for (int i = 0; i < localPaths.size(); ++i) {
        const QString& path = localPaths[i];
        // Every file from the last path gets isLast, so a folder given last requests an
        // advertisement once per file in it.
        const bool isLast = i == localPaths.size() - 1;
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        if (info.isDir()) {
            QDirIterator entries(path, validExtensions(), QDir::Files);
            while (entries.hasNext())
                take(entries.next(), isLast);
        } else {
            take(path, isLast);
        }
    }

    // One analytics event per call, carrying the total of images and PDFs.
    const int added = images + pdfs;
    Feedback::Analytics::addEvent(QStringLiteral("Compression"), QStringLiteral("Add"),
                                  QStringLiteral("source %1 | files-number %2").arg(source).arg(added), std::nullopt,
                                  QVariantMap(), true);
    return added == expected;
}

// Expands folders at once but only queues the file list; rows are made later by listSlice, so a
// large selection does not block the caller.
void Main::openFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    Listing listing;
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = localPath(paths[i]);
        // lastFrom marks the first file that came from the last path. E.g. for [a.jpg, folder of
        // 2], lastFrom is 1 and files is [a, d1, d2], so d1 and d2 are treated as last.
        if (i == paths.size() - 1)
            listing.lastFrom = listing.files.size();
        const QFileInfo info(path);
        if (info.isDir()) {
            QDirIterator entries(path, validExtensions(), QDir::Files);
            while (entries.hasNext())
                listing.files << entries.next();
        } else if (info.exists()) {
            listing.files << path;
        }
    }
    // A chain of listSlice calls is already running when the queue is not empty; it will reach the
    // new listing, so only an idle queue schedules one.
    const bool idle = m_listings.empty();
    m_listings.push_back(std::move(listing));
    if (idle)
        QMetaObject::invokeMethod(this, &Main::listSlice, Qt::QueuedConnection);
}

void Main::listSlice()
{
    // Each row is made on the GUI thread (its file's look-ups, its output
    // name, the list's views): thousands at once stall the window for
    // seconds, this many keep a turn short.
    constexpr int rowsPerTurn = 20;
    // The budget spans listings: if one listing has 5 files left, the next listing gets the other
    // 15 rows in the same turn.
    int budget = rowsPerTurn;
    while (budget > 0 && !m_listings.empty()) {
        Listing& listing = m_listings.front();
        for (; budget > 0 && listing.next < listing.files.size(); --budget) {
            const int i = listing.next++;
            if (addItem(listing.files[i], commandLineSource, i >= listing.lastFrom))
                ++listing.added;
        }
        // An unfinished listing stays at the front and is resumed on the next turn.
        if (listing.next < listing.files.size())
            break;
        // A listing is reported and dropped only after all of its files have been tried.
        Feedback::Analytics::addEvent(QStringLiteral("Compression"), QStringLiteral("Add"),
                                      QStringLiteral("source %1 | files-number %2").arg(commandLineSource).arg(listing.added),
                                      std::nullopt, QVariantMap(), true);
        Base::Log::info(QStringLiteral("Files listed: %1").arg(listing.added));
        m_listings.pop_front();
    }
    // Another turn is queued only while listings remain, so the event loop can paint between
    // slices.
    if (!m_listings.empty())
        QMetaObject::invokeMethod(this, &Main::listSlice, Qt::QueuedConnection);
}

// Rows are prepended, so the newest file shows at the top; the advertisement is requested before
// the row is made.
bool Main::addItem(const QString& path, const QString& source, bool isLast)
{
    Q_UNUSED(source)
    requestAdvertisement(isLast);
    m_mediaList->prepend(QSharedPointer<MediaItem>::create(path, m_settings, m_toolbarSettings, m_thumbnailProvider));
    return true;
}

bool Main::addItem(const QImage& image, const QString& source, bool isLast)
{
    Q_UNUSED(source)
    requestAdvertisement(isLast);
    m_mediaList->prepend(QSharedPointer<MediaItem>::create(image, m_settings, m_toolbarSettings, m_thumbnailProvider));
    return true;
}

void Main::requestAdvertisement(bool isLast)
{
    // Only the last item of a batch asks for an advertisement, not every file.
    if (!isLast)
        return;
    if (Feedback::Advertisement* advertisement = Feedback::Advertisement::instance())
        advertisement->retreive(QString());
}

// Text naming an existing file wins over URLs, and URLs over image data; a pasted image becomes a
// single row flagged as last.
void Main::pasteFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    if (data->hasText() && QFileInfo::exists(data->text())) {
        addItemsFromUrls(QStringList{data->text()}, pasteSource);
    } else if (data->hasUrls()) {
        addItemsFromUrls(QVariant::fromValue(data->urls()), pasteSource);
    } else if (data->hasImage()) {
        addItem(qvariant_cast<QImage>(data->imageData()), pasteSource, true);
    }
}

void Main::showSite()
{
    openLink(&Feedback::Links::webUrl);
}

void Main::showHelpCenter()
{
    openLink(&Feedback::Links::webHelpUrl);
}

void Main::showTwitter()
{
    openLink(&Feedback::Links::webTwitterUrl);
}

void Main::showReddit()
{
    openLink(&Feedback::Links::webRedditUrl);
}

void Main::showYoutube()
{
    openLink(&Feedback::Links::webYouTubeUrl);
}

void Main::showFeedback()
{
    Feedback::Communication::leaveFeedback(QString());
}

void Main::showSupport()
{
    Feedback::Communication::askQuestion(QString());
}

// Clears the rows, cancelling each item's work first and, when asked, deleting its output file.
void Main::clearItems(bool deleteFiles)
{
    // Files still to be listed go with the rows: an emptied list stays empty.
    m_listings.clear();
    // Rows the user removes take their work with them.
    for (int i = 0; i < m_mediaList->count(); ++i) {
        // Each item is cancelled before the list drops it, so no compression runs on for a row
        // that is gone.
        if (auto* item = qobject_cast<MediaItem*>(m_mediaList->at(i).data())) {
            item->cancel();
            if (deleteFiles)
                item->deleteOutputFile();
        }
    }
    m_mediaList->clear();
}

void Main::onMessageReceived(const Feedback::Message& message)
{
    Notification::Center::instance()->showMessage(message);
}

// Keeps m_compressCount, the clear action and itemsCount in step with the list;
// compressCountChanged is emitted once per item, whether or not the count moved.
void Main::onMediaListChanged(const Base::ListChangedSignalArgs& args)
{
    switch (args.action()) {
    case Base::ListChangedSignalArgs::Insert:
        for (const auto& object : args.items()) {
            auto* item = qobject_cast<MediaItem*>(object.data());
            if (!item)
                continue;
            connect(item, &MediaItem::stateChanged, this, &Main::onMediaItemStateChanged);
            connect(item, &MediaItem::deleteRequested, this, &Main::deleteItemRequested);
            // An item may arrive already finished; only unfinished ones add to the count.
            if (isUnfinished(item->state()))
                ++m_compressCount;
            emit compressCountChanged();
        }
        break;
    case Base::ListChangedSignalArgs::Remove:
    case Base::ListChangedSignalArgs::Clear:
        for (const auto& object : args.oldItems()) {
            auto* item = qobject_cast<MediaItem*>(object.data());
            if (!item)
                continue;
            if (isUnfinished(item->state()))
                --m_compressCount;
            emit compressCountChanged();
            // Drops every connection from the item to this view model, so a removed row no longer
            // moves the count.
            disconnect(item, nullptr, this, nullptr);
        }
        break;
    default:
        break;
    }
    // The clear action is enabled exactly while the list has rows.
    m_clearItemsAction.setEnabled(!m_mediaList->isEmpty());
    emit itemsCountChanged();
}

// The count changes only when a row crosses between unfinished and finished; e.g. InitState to
// CompressState leaves it as it is.
void Main::onMediaItemStateChanged(MediaItem::State oldState)
{
    const auto* item = qobject_cast<const MediaItem*>(sender());
    if (!item)
        return;
    const bool wasUnfinished = isUnfinished(oldState);
    const bool isNowUnfinished = isUnfinished(item->state());
    if (wasUnfinished && !isNowUnfinished)
        --m_compressCount;
    else if (!wasUnfinished && isNowUnfinished)
        ++m_compressCount;
    emit compressCountChanged();
}

void Main::deleteItemRequested(bool deleteFile)
{
    auto* item = qobject_cast<MediaItem*>(sender());
    // A sender that is not a MediaItem, or is no longer in the list, gets index -1 and is ignored.
    const int index = item ? m_mediaList->indexOf(item) : -1;
    if (index < 0)
        return;
    // Work is cancelled and the output optionally deleted before the row is removed, as in
    // clearItems.
    item->cancel();
    if (deleteFile)
        item->deleteOutputFile();
    m_mediaList->remove(index);
}

}  // namespace ViewModel
