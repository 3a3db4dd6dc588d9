/*
 * Checks an appcast feed for a newer version and tracks the update's State. check() requests the
 * feed, handleResponse reads it into an XML document on a worker, and parse picks the newest
 * fitting item through parseImpl. That item is stored as the Patch, which is then either offered
 * or downloaded automatically. Failures go through fail, which resets state, wipes the working
 * folder and emits updateFailed; the cancel flag is checked after each asynchronous step. The
 * auto-update choice and a skipped version persist in QSettings.
 */
#include <SoftwareUpdate/Manager.h>

#include <algorithm>
#include <exception>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QVariantMap>

#include <base/Concurrent.h>
#include <base/Dispatch.h>
#include <base/HandOver.h>
#include <base/LateWork.h>
#include <base/Platform.h>
#include <base/Shell.h>
#include <base/Version.h>
#include <base/XmlTree.h>
#include <feedback/Analytics.h>
#include <marlo/DTStringUtils.h>
#include <marlo/http/HttpRequestsPool.h>
#include <marlo/http/HttpSimpleRequest.h>
#include <marlo/http/HttpSimpleResponse.h>

#include <SoftwareUpdate/MetaTypeInit.h>

#include "DecompressEvent.h"
#include "Environment.h"
#include "LogLevels.h"

namespace SoftwareUpdate {

namespace {

const SoftwareUpdate::MetaTypeInit s_metaTypes;

// The auto-update choice persists between runs and defaults to off.
const QString autoUpdateKey = QStringLiteral("SoftwareUpdate/autoUpdate");
// The version the user chose to skip; silent checks offer only versions newer than it.
const QString skipVersionKey = QStringLiteral("SoftwareUpdate/skipVersion");

// A value with a scheme is an address; anything else names a local file.
std::string requestUrl(const QString& appCast)
{
    const QUrl url(appCast);
    if (!url.scheme().isEmpty())
        return appCast.toStdString();
    return QUrl::fromLocalFile(QFileInfo(appCast).absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
}

bool newer(const QString& version, const QString& than)
{
    // True only when version is strictly above than: newer("2.1", "2.0") is true and newer("2.0",
    // "2.0") is false.
    return Base::Version::isLess(than, version);
}

using Base::Xml::Node;

QString childText(const Node& parent, QStringView name)
{
    const Node* child = parent.firstChildElement(name);
    // Empty when the element is missing.
    return child ? child->text() : QString();
}

// The item's version element for this pass: a conditional version counts
// when it has no attributes, or only "sparkle:beta" ones on the beta pass.
const Node* versionElement(const Node& item, bool beta)
{
    if (const Node* conditional = item.firstChildElement(u"sparkle:conditionalVersion")) {
        const auto& attributes = conditional->attributes();
        // all_of over no attributes is true, so a bare conditional version counts on both passes.
        // An element with any attribute counts only on the beta pass, and only when every
        // attribute is sparkle:beta.
        const bool counts = std::all_of(attributes.begin(), attributes.end(), [beta](const Node::Attribute& attribute) {
            return beta && attribute.first == QLatin1String("sparkle:beta");
        });
        if (counts)
            return conditional;
    }
    // Otherwise the plain version element is used, or null when the item has neither.
    return item.firstChildElement(u"sparkle:version");
}

}  // namespace

Manager::Manager(const QString& appId, const QString& appName, const QString& appVersion, const QString& appCast,
                 marlo::http::HttpApplicationContext& context,
                 const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, QObject* parent)
    : QObject(parent)
    , m_appId(appId)
    , m_appName(appName)
    , m_appVersion(appVersion)
    , m_appCast(appCast)
    , m_httpContext(context)
    , m_buildPlatform(Base::Platform::buildPlatform())
    , m_runPlatform(Base::Platform::runPlatform())
    , m_requestsPool(pool)
{
    m_logger.write(info, QStringLiteral("appId=%1, appName=%2, appVersion=%3, appCast=%4")
                             .arg(appId, appName, appVersion, appCast)
                             .toStdString());
    // Only the auto-update choice is read from settings; beta access starts off.
    m_autoUpdateEnabled = QSettings().value(autoUpdateKey, false).toBool();
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &Manager::applicationAboutToQuit);
    // Because reset runs at construction, any working folder left from a previous run is removed
    // now.
    reset();
}

Manager::~Manager()
{
    cancel();
    if (QCoreApplication* application = QCoreApplication::instance())
        disconnect(application, &QCoreApplication::aboutToQuit, this, &Manager::applicationAboutToQuit);
    // Only with CallOnDestructor: an automatic update that is installing is first recorded as
    // requested, then the command starts.
    if (m_shellBehavior == CallOnDestructor) {
        if (m_state == InstallingState && m_autoUpdateAvailable && m_autoUpdateEnabled)
            sendUpdateRequestedEvent();
        runShellCommand();
    }
}

QString Manager::appId() const
{
    return m_appId;
}

QString Manager::appName() const
{
    return m_appName;
}

QString Manager::appVersion() const
{
    return m_appVersion;
}

QString Manager::appCast() const
{
    return m_appCast;
}

QString Manager::buildPlatform() const
{
    return m_buildPlatform;
}

void Manager::setBuildPlatform(const QString& platform)
{
    m_buildPlatform = platform;
}

QString Manager::runPlatform() const
{
    return m_runPlatform;
}

void Manager::setRunPlatform(const QString& platform)
{
    m_runPlatform = platform;
}

bool Manager::isAutoUpdateAvailable() const
{
    return m_autoUpdateAvailable;
}

void Manager::setAutoUpdateAvailable(bool available)
{
    // The setters ignore an unchanged value, so change signals fire only on real changes.
    if (available == m_autoUpdateAvailable)
        return;
    m_autoUpdateAvailable = available;
    emit autoUpdateAvailableChanged();
}

bool Manager::isAutoUpdateEnabled() const
{
    return m_autoUpdateEnabled;
}

void Manager::setAutoUpdateEnabled(bool enabled)
{
    if (enabled == m_autoUpdateEnabled)
        return;
    m_autoUpdateEnabled = enabled;
    // Written to settings on each change.
    QSettings().setValue(autoUpdateKey, enabled);
    emit autoUpdateEnabledChanged();
}

bool Manager::isBetaAccessEnabled() const
{
    return m_betaAccessEnabled;
}

void Manager::setBetaAccessEnabled(bool enabled)
{
    if (enabled == m_betaAccessEnabled)
        return;
    m_betaAccessEnabled = enabled;
    emit betaAccessEnabledChanged();
    // Not persisted; it is reported as an analytics user property instead.
    Feedback::Analytics::scheduleUserProperties({{QStringLiteral("beta-access-enabled"), enabled}});
}

Manager::State Manager::state() const
{
    return m_state;
}

Manager::ShellBehavior Manager::shellBehavior() const
{
    return m_shellBehavior;
}

void Manager::setShellBehavior(ShellBehavior behavior)
{
    m_shellBehavior = behavior;
}

const Patch& Manager::patch() const
{
    return m_patch;
}

QString Manager::workingFolder()
{
    const QString location = detail::appDataLocation();
    // An unknown data folder gives an empty path, and reset treats that as nothing to remove.
    if (location.isEmpty())
        return {};
    return QDir(location).filePath(QStringLiteral("SoftwareUpdate"));
}

void Manager::check(bool silent)
{
    // Any other state ignores the call, so a check never overlaps work in progress.
    if (m_state != NoUpdateState && m_state != UpdateAvailableState)
        return;
    m_logger.write(info, "checking");
    // Clears any earlier cancel before the new request.
    m_cancelled.store(false);
    setState(CheckingState);
    if (!silent)
        emit checkStarted();

    marlo::http::HttpSimpleRequest request;
    request.url = requestUrl(m_appCast);
    // The response body is capped at maxAppcastBytes.
    request.maxBodyBytes = maxAppcastBytes;
    m_requestsPool->performRequest(
        request, true,
        Base::Dispatch::executableInContextThread(this, [this, silent](const marlo::http::HttpSimpleResponse& response) {
            handleResponse(response, silent);
        }));
}

void Manager::handleResponse(const marlo::http::HttpSimpleResponse& response, bool silent)
{
    // A cancel made during the request wins over its result.
    if (endedByCancel())
        return;
    if (response.error.value() != 0) {
        const QString httpError = response.httpError ? QString::fromStdString(response.httpError->message())
                                                     : QStringLiteral("Undefined");
        m_logger.write(error, QStringLiteral("check failed, error code: %1, http error code: %2")
                                  .arg(QString::fromStdString(response.error.message()), httpError)
                                  .toStdString());
        // A silent check just returns to idle. Other checks report NetworkError: error value 7
        // with no HTTP error gives the description "code 7, http code Undefined".
        if (silent)
            reset();
        else
            fail(NetworkError, QStringLiteral("code %1, http code %2").arg(response.error.value()).arg(httpError));
        return;
    }
    // Reading the appcast takes time in proportion to its size: a worker
    // reads it, and the window goes on drawing meanwhile.
    const QByteArray data = QByteArray::fromStdString(response.content);
    auto* watcher = new QFutureWatcher<Base::Xml::Document>(this);
    // The raw bytes are kept for the log excerpts that parseImpl writes on failure.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, data, silent] {
        Base::Concurrent::received(watcher);
        const Base::Xml::Document document = watcher->result();
        watcher->deleteLater();
        // Checked again, since a cancel may arrive while the worker reads.
        if (!endedByCancel())
            parse(data, document, silent);
    });
    // The program's end stops the read instead of waiting for it.
    Base::Concurrent::run(watcher, [data, stop = Base::EndRequest()] { return readAppcast(data, stop); });
}

Base::Xml::Document Manager::readAppcast(const QByteArray& data, const Base::Xml::StopRequest& stop)
{
    try {
        // Blank text nodes are dropped. An exception becomes a document with no root and its
        // message as the error, and parseImpl then reports "can't read xml data".
        return Base::Xml::read(data, Base::Xml::BlankText::Dropped, stop);
    } catch (const std::exception& exception) {
        return {std::nullopt, QString::fromUtf8(exception.what())};
    }
}

bool Manager::endedByCancel()
{
    if (!m_cancelled.load())
        return false;
    m_logger.write(error, "check cancelled");
    // fail resets state and emits updateFailed with CancelError, for which ManagerController shows
    // no message.
    fail(CancelError, QString());
    return true;
}

void Manager::skip()
{
    // Needs an offered patch with a version. That version is stored, and the state goes back to
    // idle.
    if (m_state != UpdateAvailableState || m_patch.version.isEmpty())
        return;
    m_logger.write(info, "skipping");
    // Since newer is strict, silent checks then pass over this exact version too, not only older
    // ones.
    QSettings().setValue(skipVersionKey, m_patch.version);
    reset();
}

void Manager::later()
{
    if (m_state != UpdateAvailableState)
        return;
    m_logger.write(info, "later selected");
    // Clears any skipped version but keeps the update-available state.
    QSettings().setValue(skipVersionKey, QString());
}

void Manager::download()
{
    // User-started downloads are recorded as requested here. Automatic ones started by parse are
    // recorded on quit or destruction instead.
    sendUpdateRequestedEvent();
    download(false);
}

void Manager::install()
{
    install(false);
}

void Manager::applicationAboutToQuit()
{
    if (m_shellBehavior != CallOnQuit)
        return;
    // The same rule as in the destructor, applied for CallOnQuit.
    if (m_state == InstallingState && m_autoUpdateAvailable && m_autoUpdateEnabled)
        sendUpdateRequestedEvent();
    runShellCommand();
}

void Manager::customEvent(QEvent* event)
{
    // Other custom events are ignored.
    if (event->type() != detail::DecompressEvent::eventType)
        return;
    Base::HandOver::handedOver(event);
    const auto* decompress = static_cast<const detail::DecompressEvent*>(event);
    // A progress event carries completeness; any other DecompressEvent is a failure that carries
    // its message.
    if (decompress->progress)
        emit extractProgress(decompress->completeness);
    else
        fail(DecompressError, decompress->message);
}

void Manager::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void Manager::reset()
{
    cancel();
    // A transfer still finishing reports to nobody.
    m_downloadController.reset();
    ++m_downloadGeneration;
    m_packageDirectory.clear();
    m_downloadedFile.clear();
    // The package folder goes below: no command may start from it.
    m_shellProgram.clear();
    m_patch = Patch();
    setState(NoUpdateState);
    // An unknown data folder must not turn into a relative "SoftwareUpdate"
    // in whatever the current directory is.
    const QString folder = workingFolder();
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

void Manager::fail(Error failure, const QString& description)
{
    const QString text = QStringLiteral("failed, error: %1, description: %2").arg(int(failure)).arg(description);
    m_logger.write(error, text.toStdString());
    Feedback::Analytics::addEvent(QStringLiteral("Update"), QStringLiteral("Failed"),
                                  QStringLiteral("SoftwareUpdate::Manager: ") + text);
    // Reset comes before the signal, so listeners already see NoUpdateState and an empty patch.
    reset();
    emit updateFailed(failure, description);
}

void Manager::sendUpdateRequestedEvent()
{
    // Reports the running version and the patch version, e.g. "From 1.2 to 1.3".
    Feedback::Analytics::addEvent(QStringLiteral("Update"), QStringLiteral("Requested"),
                                  QStringLiteral("From %1 to %2")
                                      .arg(QCoreApplication::applicationVersion(), m_patch.version));
}

void Manager::parse(const QByteArray& data, const Base::Xml::Document& document, bool silent)
{
    m_logger.write(info, "parsing");
    QString failure;
    // The normal pass runs first. With beta access, a beta pass follows when the first pass found
    // nothing or failed.
    bool found = parseImpl(data, document, silent, false, failure);
    if (m_betaAccessEnabled && !(found && failure.isEmpty()))
        found = parseImpl(data, document, silent, true, failure);

    if (!failure.isEmpty()) {
        fail(ParseError, failure);
    } else if (found) {
        m_logger.write(info, "update available");
        setState(UpdateAvailableState);
        // A silent check downloads on its own only when auto update is both available and enabled
        // and the patch is not manual. Otherwise even a silent check emits updateAvailable.
        if (silent && m_autoUpdateAvailable && m_autoUpdateEnabled && !m_patch.manual)
            download(true);
        else
            emit updateAvailable(m_patch);
    } else {
        m_logger.write(info, "no update available");
        setState(NoUpdateState);
        // A silent check that finds nothing stays quiet.
        if (!silent)
            emit updateNotAvailable();
    }
}

bool Manager::parseImpl(const QByteArray& data, const Base::Xml::Document& document, bool silent, bool beta,
                        QString& failure)
{
    Patch patch;
    bool found = false;
    const QString skipVersion = QSettings().value(skipVersionKey, QString()).toString();
    // The skipped version applies only to silent checks; a check the user starts offers it again.
    const bool skipping = silent && !skipVersion.isEmpty();
    // A failed appcast can be large: the log keeps its start.
    const auto dataText = [&data] {
        return "xml data:\n" + marlo::LogExcerpt(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    };

    try {
        // A missing root or a missing channel is a failure, not a "no update" result.
        if (!document.root) {
            m_logger.write(warning, "appcast not read: " + document.error.toStdString());
            m_logger.write(trace, dataText());
            failure = QStringLiteral("can't read xml data");
            return false;
        }
        const Node* channel = document.root->firstChildElement(u"channel");
        if (!channel) {
            m_logger.write(info, dataText());
            failure = QStringLiteral("invalid xml data");
            return false;
        }

        for (const Node* item : channel->childElements(u"item")) {
            const Node* versionNode = versionElement(*item, beta);
            if (!versionNode)
                continue;
            const QString itemVersion = versionNode->text();
            // Items come newest first: the first one not worth offering ends
            // the scan.
            if (itemVersion.isEmpty() || !newer(itemVersion, m_appVersion)
                || (skipping && !newer(itemVersion, skipVersion)))
                break;

            const Node* taken = nullptr;
            QString takenVersion;
            // Takes the first enclosure that passes every test. It must match both platforms and
            // be newer by its own version attribute, which defaults to the item's. The app must
            // also meet its minimum application version.
            for (const Node* enclosure : item->childElements(u"enclosure")) {
                const QString os = enclosure->attribute(u"sparkle:os");
                const QString runOs = enclosure->attribute(u"sparkle:run_os");
                const QString version = enclosure->attribute(u"sparkle:version", itemVersion);
                const QString minimum = enclosure->attribute(u"sparkle:minimumApplicationVersion");
                if (!os.isEmpty() && os != m_buildPlatform)
                    continue;
                if (!runOs.isEmpty() && runOs != m_runPlatform)
                    continue;
                if (!newer(version, m_appVersion) || (skipping && !newer(version, skipVersion)))
                    continue;
                if (!minimum.isEmpty() && Base::Version::isLess(m_appVersion, minimum))
                    continue;
                taken = enclosure;
                takenVersion = version;
                break;
            }
            // An item with no fitting enclosure is passed over, not treated as the end of the
            // scan.
            if (!taken)
                continue;

            // The first collected item, which is the newest, supplies the patch's details; later
            // items add only their descriptions.
            if (!found) {
                patch.version = takenVersion;
                patch.minimumSystemVersion = taken->attribute(u"sparkle:minimumSystemVersion");
                const QString lzma = taken->attribute(u"sparkle:urlLzma");
                // The LZMA package and its hash are preferred; otherwise the plain url is used and
                // treated as zip.
                if (!lzma.isEmpty()) {
                    patch.autoUrl = lzma;
                    patch.hash = taken->attribute(u"sparkle:md5Lzma");
                    patch.compression = QStringLiteral("lzma");
                } else {
                    patch.autoUrl = taken->attribute(u"url");
                    patch.hash = taken->attribute(u"md5");
                    patch.compression = QStringLiteral("zip");
                }
                // Manual when there is no package URL, or when the program folder is not writable
                // and the program is not running as admin.
                patch.manual = patch.autoUrl.isEmpty() || (detail::needAdmin() && !Base::Shell::isAdmin());
                const Node* link = item->firstChildElement(u"link");
                // A manual item needs a link to offer. Without one the next item is tried, and its
                // values overwrite these.
                if (patch.manual && !link)
                    continue;
                patch.manualUrl = link ? link->text() : QString();
                patch.title = childText(*item, u"title");
                patch.date = QDateTime::fromString(childText(*item, u"pubDate"), Qt::RFC2822Date);
            }
            // Descriptions are collected newest first, one per collected item; the entry is empty
            // when an item has none.
            patch.descriptions << childText(*item, u"description");
            found = true;
        }
    } catch (const std::exception&) {
        m_logger.write(trace, dataText());
        failure = QStringLiteral("xml parse exception");
        return false;
    }

    // When nothing is found, the stored patch is left as it was.
    if (found)
        m_patch = patch;
    return found;
}

}  // namespace SoftwareUpdate
