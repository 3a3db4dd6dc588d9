/*
 * Fetches an XML feed of messages, keeps those meant for this installation, and emits them one at
 * a time on the object's thread. It records each shown id in the settings so the id is not shown
 * again. start arms a single-shot timer, and reload requests the feed. handleResponse hands the
 * body to a worker, which reads it and filters it by platform, date, version and launch count. The
 * result returns to this thread, where handleSlice passes the messages to handle in slices. The
 * timer is rearmed after every fetch, so the cycle repeats. extractMessages and processMessages
 * run the same reading and handling synchronously.
 */
#include <feedback/MessageCenter.h>

#include <algorithm>
#include <exception>

#include <QSettings>
#include <QStringList>

#include <boost/exception/diagnostic_information.hpp>

#include <base/Concurrent.h>
#include <base/Dispatch.h>
#include <base/LateWork.h>
#include <base/Version.h>
#include <base/XmlTree.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

#include "FeedAddress.h"

namespace Feedback {

namespace {

using Base::Xml::Node;
using boost::log::trivial::error;
using boost::log::trivial::info;
using boost::log::trivial::warning;

// Each message id gets its own key, e.g. "abc" becomes "MessageCenter/abc"; handle stores true
// there once the message has been emitted.
QString settingsKey(const QString& id)
{
    return QStringLiteral("MessageCenter/%1").arg(id);
}

// A message without a platforms element, or with an empty one, is for every platform; otherwise
// one platform name must equal this platform, ignoring case.
bool passesPlatforms(const Node& message, const QString& platform)
{
    const Node* platforms = message.firstChildElement(u"platforms");
    if (!platforms)
        return true;
    QStringList names;
    for (const Node* e : platforms->childElements(u"platform"))
        names << e->attribute(u"name");
    return names.isEmpty() || names.contains(platform, Qt::CaseInsensitive);
}

// Dates are read in RFC 2822 form. A missing element or an empty attribute sets no bound, and both
// bounds are inclusive: when now equals "from" or "to", the message passes.
bool passesDates(const Node& message, const QDateTime& now)
{
    const Node* date = message.firstChildElement(u"date");
    if (!date)
        return true;
    const QString from = date->attribute(u"from");
    // An unreadable date orders before every valid one: a bad "from" never
    // holds the message back, a bad "to" always does.
    if (!from.isEmpty()) {
        const QDateTime start = QDateTime::fromString(from, Qt::RFC2822Date);
        if (start.isValid() && now < start)
            return false;
    }
    const QString to = date->attribute(u"to");
    if (!to.isEmpty()) {
        const QDateTime end = QDateTime::fromString(to, Qt::RFC2822Date);
        if (!end.isValid() || end < now)
            return false;
    }
    return true;
}

// "exact" is compared as plain text, while "minimum" and "maximum" go through
// Base::Version::isLess and are inclusive; e.g. minimum "2.0" lets version "2.0" pass, because it
// is not less.
bool passesVersion(const Node& message, const QString& version)
{
    const Node* bounds = message.firstChildElement(u"version");
    if (!bounds)
        return true;
    const QString exact = bounds->attribute(u"exact");
    if (!exact.isEmpty() && exact != version)
        return false;
    const QString minimum = bounds->attribute(u"minimum");
    if (!minimum.isEmpty() && Base::Version::isLess(version, minimum))
        return false;
    const QString maximum = bounds->attribute(u"maximum");
    if (!maximum.isEmpty() && Base::Version::isLess(maximum, version))
        return false;
    return true;
}

// The launch bounds are half-open, with minimum inclusive and maximum exclusive: minimum 3 and
// maximum 5 let runs 3 and 4 through, but not 5. A non-numeric exact, minimum or maximum reads as
// 0. "each" 3 passes runs 0, 3, 6 and so on.
bool passesLaunch(const Node& message, int runCount)
{
    const Node* launch = message.firstChildElement(u"launch");
    if (!launch)
        return true;
    const QString exact = launch->attribute(u"exact");
    if (!exact.isEmpty() && runCount != exact.toInt())
        return false;
    const QString minimum = launch->attribute(u"minimum");
    if (!minimum.isEmpty() && runCount < minimum.toInt())
        return false;
    const QString maximum = launch->attribute(u"maximum");
    if (!maximum.isEmpty() && runCount >= maximum.toInt())
        return false;
    const QString each = launch->attribute(u"each");
    if (!each.isEmpty()) {
        // "0" or a text that is no number: no run count is a multiple of it.
        const int step = each.toInt();
        if (step == 0 || runCount % step != 0)
            return false;
    }
    return true;
}

// A missing child gives an empty string, which the caller then treats like an empty element.
QString childText(const Node& message, QStringView name)
{
    const Node* child = message.firstChildElement(name);
    return child ? child->text() : QString();
}

// Also on a worker, where nothing may escape.
template <typename Bytes>
Base::Xml::Document readFeed(const Bytes& body, const Base::Xml::StopRequest& stop = {})
{
    // The body is decoded as UTF-8 and blank text nodes are dropped. A thrown error becomes a
    // document with no root whose error field holds the diagnostic text.
    try {
        return Base::Xml::read(QString::fromUtf8(body.data(), static_cast<int>(body.size())),
                               Base::Xml::BlankText::Dropped, stop);
    } catch (const std::exception&) {
        return {std::nullopt, QString::fromStdString(boost::current_exception_diagnostic_information(true))};
    }
}

// Each child element of the list so named, in order; none without the list.
std::vector<const Node*> listed(const Node& message, QStringView list, QStringView name)
{
    const Node* element = message.firstChildElement(list);
    return element ? element->childElements(name) : std::vector<const Node*>();
}

// The feed's messages meant for this installation (a null root: none). Also
// on a worker.
template <typename Logger>
QList<Message> selectMessages(const Base::Xml::Document& document, const MessageCenterLaunchParams& params,
                              const QDateTime& now, const Logger& logger)
{
    // The messages keep their feed order. A message is dropped if it fails any filter or has an
    // empty id or content. "permanent" holds only for the text "true", in any case. If an
    // exception stops the loop, the messages already collected are still returned.
    QList<Message> result;
    try {
        if (!document.root)
            logger.write(warning, "feed not read: " + document.error.toStdString());
        // A feed that was not read yields no messages, and the count logged below is then 0.
        const auto messages = document.root ? document.root->childElements(u"message") : std::vector<const Node*>();
        for (const Node* node : messages) {
            if (!passesPlatforms(*node, params.platform) || !passesDates(*node, now) ||
                !passesVersion(*node, params.version) || !passesLaunch(*node, params.runCount))
                continue;
            Message message;
            message.id = childText(*node, u"id");
            if (message.id.isEmpty())
                continue;
            message.permanent = childText(*node, u"permanent").toLower() == QLatin1String("true");
            message.title = childText(*node, u"title");
            message.content = childText(*node, u"content");
            if (message.content.isEmpty())
                continue;
            for (const Node* a : listed(*node, u"actions", u"action"))
                message.actions.append({a->attribute(u"title"), a->attribute(u"url")});
            for (const Node* a : listed(*node, u"attributes", u"attribute"))
                message.attributes.insert(a->attribute(u"name"), a->attribute(u"value"));
            result.append(message);
        }
    } catch (const std::exception&) {
        logger.write(error, "xml parse exception: " + boost::current_exception_diagnostic_information(true));
    }
    logger.write(info, QStringLiteral("extracted %1 messages").arg(result.size()).toStdString());
    return result;
}

}  // namespace

// No fetch happens until start; every later fetch is started by the single-shot timer, through
// reload.
MessageCenter::MessageCenter(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool,
                             MessageCenterLaunchParams&& params, QObject* parent)
    : QObject(parent)
    , m_pool(pool)
    , m_params(std::move(params))
{
    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, &MessageCenter::reload);
}

MessageCenter::~MessageCenter() = default;

void MessageCenter::start()
{
    // The first fetch comes after firstFetchMs; after that, every response, failed or not, rearms
    // the timer once.
    m_reloadTimer.start(firstFetchMs);
}

void MessageCenter::reload()
{
    marlo::http::HttpSimpleRequest request;
    // A plain path to an existing file becomes a file URL, and other addresses are passed on as
    // FeedAddress.h describes.
    request.url = detail::feedRequestUrl(m_params.url);
    request.maxBodyBytes = maxFeedBytes;
    // The response size is capped by maxFeedBytes; handleResponse receives the result.
    m_pool->performRequest(request, true,
        Base::Dispatch::executableInContextThread(this, Base::Dispatch::bind(&MessageCenter::handleResponse, this)));
}

void MessageCenter::handleResponse(const marlo::http::HttpSimpleResponse& response)
{
    // When the download fails, the current list stays untouched and the next attempt comes after
    // regularMs.
    if (response.error) {
        m_logger.write(error, "failed to download");
        m_reloadTimer.start(regularMs);
        return;
    }
    m_logger.write(info, "downloaded");
    // Reading the feed and picking its messages take time in proportion to
    // its size: a worker does both, and the window goes on drawing meanwhile.
    auto* watcher = new QFutureWatcher<QList<Message>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        Base::Concurrent::received(watcher);
        // The new list replaces whatever was left and restarts at index 0. If a slice is already
        // queued, that queued call goes on with the new list, so no second chain of slices starts.
        m_fetched = watcher->result();
        m_nextFetched = 0;
        watcher->deleteLater();
        if (!m_sliceQueued)
            handleSlice();
    });
    // The program's end stops the read instead of waiting for it.
    Base::Concurrent::run(watcher, [body = response.content, stop = Base::EndRequest(), params = m_params,
                                    logger = m_logger] {
        const Base::Xml::Document document = readFeed(body, stop);
        logger.write(info, "extracting messages");
        return selectMessages(document, params, QDateTime::currentDateTime(), logger);
    });
}

void MessageCenter::handleSlice()
{
    m_sliceQueued = false;
    // The slice ends at messagesPerTurn past the cursor, or at the list's end, whichever is
    // sooner: with 25 fetched, the cursor at 20 and a turn of 10, the slice is 20 to 25.
    const int end = std::min(m_nextFetched + messagesPerTurn, static_cast<int>(m_fetched.size()));
    const Progress progress = handle(m_fetched, m_nextFetched, end);
    // The list is dropped either when a new message ended the pass early or when every message has
    // been handled. After an early stop, the rest of the list comes back with the next fetch,
    // which is due after nextMessageMs; otherwise it is due after regularMs.
    if (progress.stoppedEarly || progress.next >= m_fetched.size()) {
        m_fetched.clear();
        m_nextFetched = 0;
        m_reloadTimer.start(progress.stoppedEarly ? nextMessageMs : regularMs);
        return;
    }
    // Queuing the next slice returns control to the event loop between slices. The flag tells the
    // watcher's handler that a chain of slices is already running.
    m_nextFetched = progress.next;
    m_sliceQueued = true;
    QMetaObject::invokeMethod(this, &MessageCenter::handleSlice, Qt::QueuedConnection);
}

// This runs the same reading and selection on the caller's thread, with no stop request and with
// the time taken from params.
QList<Message> MessageCenter::extractMessages(MessageProcessParams&& params) const
{
    m_logger.write(info, "extracting messages");
    return selectMessages(readFeed(params.body), m_params, params.now, m_logger);
}

// Returns true when every message was handled without an early stop at a newly shown one.
bool MessageCenter::processMessages(const QList<Message>& messages)
{
    return !handle(messages, 0, static_cast<int>(messages.size())).stoppedEarly;
}

// A message that was already shown is skipped unless it is permanent, in which case it is emitted
// again without stopping. A new message is marked, emitted, and ends the pass unless it is the
// last of the whole list. Example: with A shown, B new and C new, A is skipped, B is emitted and
// {2, true} is returned; C comes after a later fetch.
MessageCenter::Progress MessageCenter::handle(const QList<Message>& messages, int from, int to)
{
    QSettings settings;
    for (int i = from; i < to; ++i) {
        const Message& message = messages.at(i);
        const QString key = settingsKey(message.id);
        const bool shown = settings.value(key, false).toBool();
        if (shown && !message.permanent) {
            // One pass: a title may itself hold "%2" or "%3". A feed's title
            // is quoted only so far, however long the server made it.
            constexpr int quoted = 120;
            // A 200-character title is logged as its first 120 characters followed by " ... (200
            // characters)".
            const QString title = message.title.size() <= quoted
                                      ? message.title
                                      : message.title.left(quoted) +
                                            QStringLiteral(" ... (%1 characters)").arg(message.title.size());
            m_logger.write(info, QStringLiteral("Filtered message \"%1\" (shown=1 && !message.permanent=1)")
                                     .arg(title)
                                     .toStdString());
            continue;
        }
        // Written only when new: each slice's settings would otherwise be
        // flushed to disk whole.
        if (!shown)
            settings.setValue(key, true);
        emit messageReceived(message);
        if (!shown && i != messages.size() - 1)
            return {i + 1, true};
    }
    return {to, false};
}

}  // namespace Feedback
