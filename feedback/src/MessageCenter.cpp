#include <feedback/MessageCenter.h>

#include <exception>

#include <QDomDocument>
#include <QDomElement>
#include <QSettings>
#include <QStringList>

#include <boost/exception/diagnostic_information.hpp>

#include <base/Dispatch.h>
#include <base/Version.h>
#include <marlo/NestingDepth.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

#include "FeedAddress.h"

namespace Feedback {

namespace {

using boost::log::trivial::error;
using boost::log::trivial::info;

QString settingsKey(const QString& id)
{
    return QStringLiteral("MessageCenter/%1").arg(id);
}

bool passesPlatforms(const QDomElement& message, const QString& platform)
{
    const QDomElement platforms = message.firstChildElement(QStringLiteral("platforms"));
    if (platforms.isNull())
        return true;
    QStringList names;
    for (QDomElement e = platforms.firstChildElement(QStringLiteral("platform")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("platform")))
        names << e.attribute(QStringLiteral("name"));
    return names.isEmpty() || names.contains(platform, Qt::CaseInsensitive);
}

bool passesDates(const QDomElement& message, const QDateTime& now)
{
    const QDomElement date = message.firstChildElement(QStringLiteral("date"));
    if (date.isNull())
        return true;
    const QString from = date.attribute(QStringLiteral("from"));
    // An unreadable date orders before every valid one: a bad "from" never
    // holds the message back, a bad "to" always does.
    if (!from.isEmpty()) {
        const QDateTime start = QDateTime::fromString(from, Qt::RFC2822Date);
        if (start.isValid() && now < start)
            return false;
    }
    const QString to = date.attribute(QStringLiteral("to"));
    if (!to.isEmpty()) {
        const QDateTime end = QDateTime::fromString(to, Qt::RFC2822Date);
        if (!end.isValid() || end < now)
            return false;
    }
    return true;
}

bool passesVersion(const QDomElement& message, const QString& version)
{
    const QDomElement bounds = message.firstChildElement(QStringLiteral("version"));
    if (bounds.isNull())
        return true;
    const QString exact = bounds.attribute(QStringLiteral("exact"));
    if (!exact.isEmpty() && exact != version)
        return false;
    const QString minimum = bounds.attribute(QStringLiteral("minimum"));
    if (!minimum.isEmpty() && Base::Version::isLess(version, minimum))
        return false;
    const QString maximum = bounds.attribute(QStringLiteral("maximum"));
    if (!maximum.isEmpty() && Base::Version::isLess(maximum, version))
        return false;
    return true;
}

bool passesLaunch(const QDomElement& message, int runCount)
{
    const QDomElement launch = message.firstChildElement(QStringLiteral("launch"));
    if (launch.isNull())
        return true;
    const QString exact = launch.attribute(QStringLiteral("exact"));
    if (!exact.isEmpty() && runCount != exact.toInt())
        return false;
    const QString minimum = launch.attribute(QStringLiteral("minimum"));
    if (!minimum.isEmpty() && runCount < minimum.toInt())
        return false;
    const QString maximum = launch.attribute(QStringLiteral("maximum"));
    if (!maximum.isEmpty() && runCount >= maximum.toInt())
        return false;
    const QString each = launch.attribute(QStringLiteral("each"));
    if (!each.isEmpty()) {
        // "0" or a text that is no number: no run count is a multiple of it.
        const int step = each.toInt();
        if (step == 0 || runCount % step != 0)
            return false;
    }
    return true;
}

QString childText(const QDomElement& message, const QString& name)
{
    return message.firstChildElement(name).text();
}

}  // namespace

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
    m_reloadTimer.start(firstFetchMs);
}

void MessageCenter::reload()
{
    marlo::http::HttpSimpleRequest request;
    request.url = detail::feedRequestUrl(m_params.url);
    m_pool->performRequest(request, true,
        Base::Dispatch::executableInContextThread(this, Base::Dispatch::bind(&MessageCenter::handleResponse, this)));
}

void MessageCenter::handleResponse(const marlo::http::HttpSimpleResponse& response)
{
    if (response.error) {
        m_logger.write(error, "failed to download");
        m_reloadTimer.start(regularMs);
        return;
    }
    m_logger.write(info, "downloaded");
    const QByteArray body = QByteArray::fromStdString(response.content);
    const QDateTime now = QDateTime::currentDateTime();
    const bool handledToTheEnd = processMessages(extractMessages({body, now}));
    m_reloadTimer.start(handledToTheEnd ? regularMs : nextMessageMs);
}

QList<Message> MessageCenter::extractMessages(MessageProcessParams&& params) const
{
    m_logger.write(info, "extracting messages");
    QList<Message> result;
    try {
        QDomDocument document;
        // The document builder recurses once per level: a deeper feed is refused
        // as one that does not parse.
        const std::string_view bytes(params.body.constData(), static_cast<std::size_t>(params.body.size()));
        if (marlo::xmlNestingWithin(bytes) && document.setContent(QString::fromUtf8(params.body), false)) {
            const QDomElement root = document.documentElement();
            for (QDomElement node = root.firstChildElement(QStringLiteral("message")); !node.isNull();
                 node = node.nextSiblingElement(QStringLiteral("message"))) {
                if (!passesPlatforms(node, m_params.platform) || !passesDates(node, params.now) ||
                    !passesVersion(node, m_params.version) || !passesLaunch(node, m_params.runCount))
                    continue;
                Message message;
                message.id = childText(node, QStringLiteral("id"));
                if (message.id.isEmpty())
                    continue;
                message.permanent = childText(node, QStringLiteral("permanent")).toLower() == QLatin1String("true");
                message.title = childText(node, QStringLiteral("title"));
                message.content = childText(node, QStringLiteral("content"));
                if (message.content.isEmpty())
                    continue;
                const QDomElement actions = node.firstChildElement(QStringLiteral("actions"));
                for (QDomElement a = actions.firstChildElement(QStringLiteral("action")); !a.isNull();
                     a = a.nextSiblingElement(QStringLiteral("action")))
                    message.actions.append({a.attribute(QStringLiteral("title")), a.attribute(QStringLiteral("url"))});
                const QDomElement attributes = node.firstChildElement(QStringLiteral("attributes"));
                for (QDomElement a = attributes.firstChildElement(QStringLiteral("attribute")); !a.isNull();
                     a = a.nextSiblingElement(QStringLiteral("attribute")))
                    message.attributes.insert(a.attribute(QStringLiteral("name")), a.attribute(QStringLiteral("value")));
                result.append(message);
            }
        }
    } catch (const std::exception&) {
        m_logger.write(error, "xml parse exception: " + boost::current_exception_diagnostic_information(true));
    }
    m_logger.write(info, QStringLiteral("extracted %1 messages").arg(result.size()).toStdString());
    return result;
}

bool MessageCenter::processMessages(const QList<Message>& messages)
{
    QSettings settings;
    for (int i = 0; i < messages.size(); ++i) {
        const Message& message = messages.at(i);
        const QString key = settingsKey(message.id);
        const bool shown = settings.value(key, false).toBool();
        if (shown && !message.permanent) {
            // One pass: a title may itself hold "%2" or "%3".
            m_logger.write(info, QStringLiteral("Filtered message \"%1\" (shown=1 && !message.permanent=1)")
                                     .arg(message.title)
                                     .toStdString());
            continue;
        }
        settings.setValue(key, true);
        emit messageReceived(message);
        if (!shown && i != messages.size() - 1)
            return false;
    }
    return true;
}

}  // namespace Feedback
