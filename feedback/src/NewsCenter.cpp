/*
 * Downloads a JSON news feed and turns it into NewsFragment entries in a notify list, shown
 * through a list model and a sort filter. Each entry holds slides, and each slide holds button
 * items. update requests the feed, and processResponse parses it on a worker. parse then rebuilds
 * the list on this thread and rearms a single-shot refresh timer. Whenever an entry's state
 * changes, NewsCenter writes it to the optional NewsStorage and emits the count signals. Links are
 * opened only when they are http or https.
 */
#include <feedback/NewsCenter.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include <QUrl>

#include <nlohmann/json.hpp>

#include <base/Concurrent.h>
#include <base/Desktop.h>
#include <base/Dispatch.h>
#include <base/Log.h>
#include <base/NotifyList.h>
#include <base/NotifyListModel.h>
#include <feedback/Analytics.h>
#include <feedback/UrlParams.h>
#include <marlo/NlohmannJson.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

#include "FeedAddress.h"

namespace Feedback {

namespace {

// All of this file's log records go to this channel.
const QString readerChannel = QStringLiteral("NewsCenter");
constexpr int objectRole = Qt::UserRole + 1;  // the list model's "object" role

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

void record(const QString& message)
{
    Base::Log::info(readerChannel, message);
}

// Counts the values down to the last or to limit + 1, whichever comes first.
// Recursion bounded by tryParse's nesting limit.
int countValues(const nlohmann::json& value, int limit)
{
    // Each value counts itself, and arrays and objects add their elements recursively. Iteration
    // stops once the count passes the limit. Example: [1,[2,3]] with limit 10 gives 1, then 2
    // after the element 1, then 5 after [2,3], which counts 3.
    int count = 1;
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (count > limit)
                break;
            count += countValues(element, limit - count);
        }
    }
    return count;
}

// Milliseconds since the epoch: integers as they are, floating-point numbers
// truncated toward zero, true and false as 1 and 0; any other type throws.
std::int64_t timestampOf(const nlohmann::json& value)
{
    // A float's magnitude must stay below 9.2e18, under the int64 maximum, before the cast; NaN
    // and infinity fail that test and throw as well.
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_float()) {
        const double ms = std::trunc(value.get<double>());
        if (!(std::abs(ms) < 9.2e18))
            throw std::out_of_range("timestamp out of range");
        return static_cast<std::int64_t>(ms);
    }
    // An unsigned value above the int64 maximum throws instead of wrapping to a negative time.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        throw std::out_of_range("timestamp out of range");
    return value.get<std::int64_t>();
}

// Feed links reach the desktop only when they are web pages: a file or a
// custom protocol handler named by the maker's feed must not be started.
void openWebLink(const QString& link, const char* where)
{
    // The scheme is compared in lower case, so "HTTPS:" passes; text without a scheme has an empty
    // one and is logged and dropped.
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        Base::Log::warning(readerChannel,
                           QStringLiteral("%1: ignored a link with the scheme \"%2\"").arg(QLatin1String(where), scheme));
        return;
    }
    Base::Desktop::open(url);
}

}  // namespace

// --- slide content ------------------------------------------------------------

NewsContentAbstractItem::NewsContentAbstractItem(const QUuid& newsId)
    : m_newsId(newsId)
{
}

// The URL is stored as given; trigger adds the locale parameters when the button is pressed.
NewsContentButtonItem::NewsContentButtonItem(const QString& text, const QString& url, const QUuid& newsId)
    : NewsContentAbstractItem(newsId)
    , m_text(text)
    , m_url(url)
{
}

void NewsContentButtonItem::trigger()
{
    // The NewsOpenUrl event, with this entry's id, is added whether or not openWebLink opened the
    // link.
    openWebLink(UrlParams::addParams(m_url, UrlParams::LocaleOption), "trigger");
    Analytics::addEvent(QStringLiteral("NewsCenter"), QStringLiteral("NewsOpenUrl"),
                        newsId().toString(QUuid::WithoutBraces), std::nullopt, QVariantMap(), true);
}

// --- slides -------------------------------------------------------------------

NewsSlideItem::NewsSlideItem(const QString& background, const QString& text, int durationMs,
                             QVector<QSharedPointer<NewsContentAbstractItem>>&& items)
    : m_background(background)
    , m_text(text)
    , m_durationMs(durationMs)
    , m_items(std::move(items))
{
}

// Returns raw pointers to items owned by the slide's shared pointers, so they last as long as the
// slide does.
QList<QObject*> NewsSlideItem::items() const
{
    QList<QObject*> out;
    for (const auto& item : m_items)
        out << item.data();
    return out;
}

// Emitting only on a real change keeps the fragment from re-running its handler for nothing.
void NewsSlideItem::setWatched(bool watched)
{
    if (m_watched == watched)
        return;
    m_watched = watched;
    emit watchedChanged();
}

// --- entries ------------------------------------------------------------------

NewsFragment::NewsFragment(const QString& title, const QString& previewImage, const QString& url,
                           const QDateTime& timestamp, const QUuid& id, NewsStorage::State state,
                           QVector<QSharedPointer<NewsSlideItem>>&& slides)
    : m_title(title)
    , m_previewImage(previewImage)
    , m_url(url)
    , m_timestamp(timestamp)
    , m_id(id)
    , m_state(state)
    , m_slides(std::move(slides))
{
    // Every slide's watched change updates this fragment's last watched slide and may mark the
    // whole fragment Watched.
    for (const auto& slide : m_slides)
        connect(slide.data(), &NewsSlideItem::watchedChanged, this, &NewsFragment::onNewsSlideItemWatchedChanged);
}

QList<QObject*> NewsFragment::slides() const
{
    QList<QObject*> out;
    for (const auto& slide : m_slides)
        out << slide.data();
    return out;
}

// stateChanged lets NewsCenter store the state; watchedChanged is emitted in addition only on
// entering Watched.
void NewsFragment::setState(NewsStorage::State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
    if (state == NewsStorage::Watched)
        emit watchedChanged();
}

// The sender's index becomes the last watched slide, and a sender not found leaves the old index.
// With 3 slides, a change on index 2 equals slideCount() - 1, so the fragment becomes Watched.
void NewsFragment::onNewsSlideItemWatchedChanged()
{
    const QObject* slide = sender();
    for (int i = 0; i < m_slides.size(); ++i) {
        if (m_slides.at(i).data() == slide) {
            m_lastWatchedSlide = i;
            break;
        }
    }
    if (m_lastWatchedSlide == slideCount() - 1)
        setState(NewsStorage::Watched);
    emit lastWatchedSlideChanged();
}

// Adds a NewsShow analytics event carrying this entry's id without braces.
void NewsFragment::sendNewsShowEvent()
{
    Analytics::addEvent(QStringLiteral("NewsCenter"), QStringLiteral("NewsShow"), m_id.toString(QUuid::WithoutBraces),
                        std::nullopt, QVariantMap(), true);
}

// --- sorting ------------------------------------------------------------------

bool NewsFragmentFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Unwatched entries sort before watched ones: the result is true only when the left entry is
    // unwatched and the right one is watched. Rows that are not fragments fall back to row order.
    const auto* l = qobject_cast<NewsFragment*>(left.data(objectRole).value<QObject*>());
    const auto* r = qobject_cast<NewsFragment*>(right.data(objectRole).value<QObject*>());
    if (!l || !r)
        return left.row() < right.row();
    if (l->isWatched())
        return false;
    return r->isWatched();
}

// --- the centre ---------------------------------------------------------------

NewsCenter::NewsCenter(std::shared_ptr<marlo::http::HttpRequestsPool> pool, const QString& url)
    : m_list(new Base::NotifyList(nullptr))
    , m_model(new Base::NotifyListModel(m_list, {}, nullptr))
    , m_filter(new NewsFragmentFilter(nullptr))
    , m_pool(std::move(pool))
    , m_url(url)
{
    // Sorting is switched on once here; updateNewsFilter forces a new pass after states change.
    m_filter->setSourceModel(m_model);
    m_filter->sort(0, Qt::AscendingOrder);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NewsCenter::update);
}

// None of these objects has a parent, so they are deleted here: the filter first, then the model
// it reads, then the list behind that model.
NewsCenter::~NewsCenter()
{
    delete m_filter;
    delete m_model;
    delete m_list;
}

void NewsCenter::update()
{
    // The request is built on the first update and reused by every later one.
    if (!m_request) {
        m_request = std::make_unique<marlo::http::HttpSimpleRequest>();
        m_request->url = detail::feedRequestUrl(m_url);
        m_request->maxBodyBytes = maxFeedBytes;
    }
    m_pool->performRequest(*m_request, true,
        Base::Dispatch::executableInContextThread(this, Base::Dispatch::bind(&NewsCenter::processResponse, this)));
}

// Both a parse error and a feed with more than maxFeedValues values return null JSON, which
// processResponse treats as not accepted. Errors go to the log channel, not to m_logger.
nlohmann::json NewsCenter::readFeed(const std::string& content)
{
    try {
        nlohmann::json document = marlo::json::tryParse(content);
        if (countValues(document, maxFeedValues) <= maxFeedValues)
            return document;
        record(QStringLiteral("readFeed: more than %1 values, feed not read").arg(maxFeedValues));
    } catch (const std::exception& error) {
        record(QStringLiteral("readFeed: %1").arg(QString::fromUtf8(error.what())));
    }
    return nlohmann::json();
}

void NewsCenter::processResponse(const marlo::http::HttpSimpleResponse& response)
{
    // A failed download keeps the current entries, and the next attempt comes after
    // regularRefreshMs.
    const bool downloaded = !response.error;
    if (downloaded)
        m_logger.write(boost::log::trivial::info, "downloaded");
    else
        m_logger.write(boost::log::trivial::error, "failed to download");
    if (!downloaded) {
        m_timer.start(regularRefreshMs);
        return;
    }
    // Parsing takes time in proportion to the feed's size: a worker parses
    // it, and the window goes on drawing meanwhile. Building the entries
    // stays here, bounded by the number of values.
    auto* watcher = new QFutureWatcher<nlohmann::json>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        Base::Concurrent::received(watcher);
        const nlohmann::json document = watcher->result();
        watcher->deleteLater();
        // An accepted feed sets the next refresh to acceptedRefreshMs; a null document or a
        // rejected one sets regularRefreshMs.
        const bool accepted = !document.is_null() && parse(document);
        m_timer.start(accepted ? acceptedRefreshMs : regularRefreshMs);
    });
    Base::Concurrent::run(watcher, [content = response.content] { return readFeed(content); });
}

bool NewsCenter::parse(const nlohmann::json& document)
{
    // The fault count restarts with each feed. fault logs only the first message and this line
    // sums up the rest: 4 faults log the first plus "3 more faults".
    m_faults = 0;
    bool parsed = false;
    try {
        parsed = parseNewsNode(document);
    } catch (const std::exception& error) {
        record(QStringLiteral("parse: Error parse news: %1").arg(QString::fromUtf8(error.what())));
    }
    if (m_faults > 1)
        record(QStringLiteral("parse: %1 more faults in this feed").arg(m_faults - 1));
    return parsed;
}

void NewsCenter::fault(const QString& message)
{
    // A feed of many bad entries must not flood the log.
    if (m_faults++ == 0)
        record(message);
}

bool NewsCenter::parseNewsNode(const nlohmann::json& document)
{
    // Without a "news" array the current list is kept and false is returned. Otherwise the list is
    // replaced even when every entry failed, so a feed with no usable entries empties it.
    if (!marlo::json::exists(document, "news") || !document.at("news").is_array())
        return false;
    Base::NotifyList::Items entries;
    for (const auto& node : document.at("news")) {
        // title, preview_image, timestamp and id are required, and a missing one or one of the
        // wrong type drops only this entry, through fault. An unreadable id gives a null QUuid,
        // not an error.
        try {
            const QString title = text(node.at("title").get<std::string>());
            const QString previewImage = text(node.at("preview_image").get<std::string>());
            const QDateTime timestamp = QDateTime::fromMSecsSinceEpoch(timestampOf(node.at("timestamp")));
            const QUuid id = QUuid::fromString(text(node.at("id").get<std::string>()));
            const QString url = text(marlo::json::tryGet(node, "url", ""));
            QVector<QSharedPointer<NewsSlideItem>> slides;
            if (marlo::json::exists(node, "slides")) {
                const auto& slidesNode = node.at("slides");
                // The slides are parsed first. An entry without a url is rejected only when
                // "slides" exists but is not an array, so an entry with neither key is kept.
                parseSlideNode(slidesNode, slides, id);
                if (url.isEmpty() && !slidesNode.is_array())
                    throw std::runtime_error(
                        "parseNewsNode: Error parse news: news item does not contain url or slides.");
            }
            NewsStorage::State state = NewsStorage::Received;
            // A state stored for this id wins; a new id, or a centre without storage, starts at
            // Received.
            if (m_storage)
                state = m_storage->state(id).value_or(NewsStorage::Received);
            auto fragment = QSharedPointer<NewsFragment>::create(title, previewImage, url, timestamp, id, state,
                                                                 std::move(slides));
            // Every later state change of this entry is written to storage through
            // onNewsFragmentStateChanged.
            connect(fragment.data(), &NewsFragment::stateChanged, this, &NewsCenter::onNewsFragmentStateChanged);
            entries.append(fragment);
        } catch (const std::exception& error) {
            fault(QStringLiteral("parseNewsNode: Parse news item error: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    // Clearing the list releases the old fragments, the new ones are appended as one batch, and
    // both counts are announced.
    m_list->clear();
    m_list->append(entries);
    emit unwatchedCountChanged();
    emit receivedCountChanged();
    return true;
}

bool NewsCenter::parseSlideNode(const nlohmann::json& node, QVector<QSharedPointer<NewsSlideItem>>& slides,
                                const QUuid& id)
{
    // A value that is not an array yields no slides; a bad slide is dropped alone, and its
    // siblings are kept.
    if (!node.is_array())
        return false;
    for (const auto& slide : node) {
        try {
            const QString background = text(slide.at("background").get<std::string>());
            // std::stoi: leading blanks and a sign allowed, trailing text ignored,
            // no digits or outside int throws ("stoi").
            const int durationMs = std::stoi(marlo::json::tryGet(slide, "duration", "4000"));
            const QString slideText = text(marlo::json::tryGet(slide, "text", ""));
            QVector<QSharedPointer<NewsContentAbstractItem>> items;
            if (marlo::json::exists(slide, "items"))
                parseSlideItemNode(slide.at("items"), items, id);
            slides.append(QSharedPointer<NewsSlideItem>::create(background, slideText, durationMs, std::move(items)));
        } catch (const std::exception& error) {
            fault(QStringLiteral("parseSlideNode: Parse slide node error: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    return true;
}

bool NewsCenter::parseSlideItemNode(const nlohmann::json& node, QVector<QSharedPointer<NewsContentAbstractItem>>& items,
                                    const QUuid& id)
{
    // Only items of type "app-button" are built; other types are skipped silently, and an item
    // without a type is reported through fault.
    if (!node.is_array())
        return false;
    for (const auto& item : node) {
        try {
            if (item.at("type").get<std::string>() == "app-button")
                parseNewsContentButtonItem(item, items, id);
        } catch (const std::exception& error) {
            fault(QStringLiteral("parseSlideItemNode: Parse item error: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    return true;
}

bool NewsCenter::parseNewsContentButtonItem(const nlohmann::json& node,
                                            QVector<QSharedPointer<NewsContentAbstractItem>>& items, const QUuid& id)
{
    // If reading the type itself fails, the message names the item "undefined". url and text are
    // both required.
    std::string type = "undefined";
    try {
        type = node.at("type").get<std::string>();
        const QString url = text(node.at("url").get<std::string>());
        const QString caption = text(node.at("text").get<std::string>());
        items.append(QSharedPointer<NewsContentButtonItem>::create(caption, url, id));
        return true;
    } catch (const std::exception& error) {
        fault(QStringLiteral("parseNewsContentButtonItem: Parse item %1 error: %2")
                   .arg(text(type), QString::fromUtf8(error.what())));
        return false;
    }
}

// Storage is optional: without it, states are not kept between feeds or runs, and every entry
// starts at Received.
void NewsCenter::setStorage(boost::shared_ptr<NewsStorage> storage)
{
    m_storage = std::move(storage);
}

template <class F>
void NewsCenter::forEachFragment(F&& f) const
{
    // List items that are not NewsFragment objects are skipped.
    for (int i = 0; i < m_list->count(); ++i) {
        if (auto* fragment = qobject_cast<NewsFragment*>(m_list->at(i).data()))
            f(*fragment);
    }
}

// Counts entries in any state but Watched, so Received and Seen entries are both included.
int NewsCenter::unwatchedCount() const
{
    int count = 0;
    forEachFragment([&count](const NewsFragment& f) { count += f.state() != NewsStorage::Watched; });
    return count;
}

// Counts only entries still in Received, the ones that seeAll would move to Seen.
int NewsCenter::receivedCount() const
{
    int count = 0;
    forEachFragment([&count](const NewsFragment& f) { count += f.state() == NewsStorage::Received; });
    return count;
}

// The default UrlParams are added before the web-only rule applies.
void NewsCenter::open(const QString& url)
{
    openWebLink(UrlParams::addParams(url), "open");
}

void NewsCenter::updateNewsFilter()
{
    // Forces the sort filter to sort again, so that entries that have become watched move behind
    // the unwatched ones.
    m_filter->invalidate();
}

// Each change goes through setState, so storage is written and the counts are announced once per
// entry moved.
void NewsCenter::seeAll()
{
    forEachFragment([](NewsFragment& f) {
        if (f.state() == NewsStorage::Received)
            f.setState(NewsStorage::Seen);
    });
}

void NewsCenter::onNewsFragmentStateChanged()
{
    // With no storage, nothing is written and the count signals are not emitted from here.
    const auto* fragment = qobject_cast<NewsFragment*>(sender());
    if (!fragment || !m_storage)
        return;
    m_storage->setState(fragment->id(), fragment->state());
    emit unwatchedCountChanged();
    emit receivedCountChanged();
}

}  // namespace Feedback
