// The manager's road past the offer: the package download with its digest
// check, the unpacking on a worker thread, and the hand-over to the new
// version's script.

#include <SoftwareUpdate/Manager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <mutex>

#include <base/Concurrent.h>
#include <base/FileSystem.h>
#include <base/HandOver.h>
#include <base/Shell.h>
#include <base/Version.h>
#include <gui/SystemNotificationCenter.h>

#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/Parameters.h>
#include <SoftwareUpdate/SevenZip.h>
#include <SoftwareUpdate/Unzip.h>

#include "DecompressEvent.h"
#include "Environment.h"
#include "LogLevels.h"
#include "PackageDownload.h"

namespace SoftwareUpdate {

namespace {

// The patch's compression value that selects the LZMA decoder and a .7z file name; any other value
// means zip.
const QString lzmaCompression = QStringLiteral("lzma");

}  // namespace

// What the unpacking worker shares with its manager. A report is posted
// only under the lock and only while nobody cancelled, and the manager
// cancels under the lock before it goes, so no event reaches a manager that
// no longer exists.
struct detail::ExtractLink {
    // One lock covers both the cancelled check and the enqueue in post, so a cancel cannot slip in
    // between them.
    std::mutex mutex;
    // Receiver of every posted event; decompress sets it before the worker starts.
    Manager* manager = nullptr;
    // Once set it is never cleared; stopped() and post() both read it under the mutex.
    bool cancelled = false;

    // Polled by the decoders through their interrupt callbacks, and once by the worker before it
    // starts.
    bool stopped()
    {
        std::lock_guard lock(mutex);
        return cancelled;
    }

    void post(QEvent* event)
    {
        // Ownership is taken first, so an event dropped because of a cancel is deleted here and
        // does not leak.
        std::unique_ptr<QEvent> owned(event);
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
        // Qt's event queue carries the event to the manager's thread.
        Base::HandOver::publish(event);
        QCoreApplication::postEvent(manager, owned.release());
    }

    // Called from Manager::cancel. After it returns, no further post can enqueue, because post
    // holds the same mutex for its check and its enqueue.
    void cancel()
    {
        std::lock_guard lock(mutex);
        cancelled = true;
    }
};

namespace {

// The delegates of both extractors: progress and failure texts go to the
// manager as posted events while nobody cancelled.
class DelegateBase {
public:
    // Each delegate holds the link by shared pointer, so the link lives until the worker's decoder
    // returns, whatever the manager does with its own reference.
    DelegateBase(std::shared_ptr<detail::ExtractLink> link, bool silent) : m_link(std::move(link)), m_silent(silent) {}

protected:
    bool stopped() const { return m_link->stopped(); }

    // The percent is truncated to an int, so 42.9 is reported as 42. Silent runs post no progress
    // at all.
    void progress(double percent) const
    {
        if (!m_silent)
            m_link->post(detail::DecompressEvent::progressEvent(static_cast<int>(percent)));
    }

    // Failure texts are posted whether or not the run is silent.
    void failure(const std::string& message) const
    {
        m_link->post(detail::DecompressEvent::failureEvent(QString::fromStdString(message)));
    }

private:
    std::shared_ptr<detail::ExtractLink> m_link;
    bool m_silent;
};

// Maps the LZMA decoder's progress, interrupt and error callbacks onto the shared delegate; the
// interrupt answer is the link's cancelled flag.
class LzmaDecompressDelegate final : public marlo::lzmacxx::DecodeDelegate, DelegateBase {
public:
    using DelegateBase::DelegateBase;
    void decodeProgress(double percent) override { progress(percent); }
    bool decodeCheckInterrupt() override { return stopped(); }
    void decodeErrorMessage(const std::string& message) override { failure(message); }
};

// Same mapping for the zip extractor's callbacks.
class ZipDecompressDelegate final : public marlo::minizipcxx::UnzipDelegate, DelegateBase {
public:
    using DelegateBase::DelegateBase;
    void unzipProgress(double percent) override { progress(percent); }
    bool unzipCheckInterrupt() override { return stopped(); }
    void unzipErrorMessage(const std::string& message) override { failure(message); }
};

// The appended slash keeps /a/bc from counting as inside /a/b, and a folder never counts as inside
// itself. An empty folder contains nothing.
bool isInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// Used only for the single-string form of the shell arguments.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

// Sets the flag that packageDownloaded checks, stops a running extraction through its link, and
// cancels the transfer. Each step is skipped when its object is absent.
void Manager::cancel()
{
    m_cancelled.store(true);
    if (m_extractLink)
        m_extractLink->cancel();
    // The transfer ends with its cancel error, which the download's
    // completion reports.
    if (m_downloadController)
        m_downloadController->cancel();
}

void Manager::download(bool silent)
{
    // Acts only from UpdateAvailableState, with an automatic patch that has an address; any other
    // call is a quiet no-op.
    if (m_state != UpdateAvailableState || m_patch.manual || m_patch.autoUrl.isEmpty())
        return;
    m_logger.write(info, "downloading");
    // Reset so that an earlier cancel does not end this download when it completes.
    m_cancelled.store(false);
    setState(DownloadingState);

    // Only the web, and from an encrypted appcast only encrypted packages:
    // the digest comes from the appcast, so both travel the same way.
    const QString packageScheme = QUrl(m_patch.autoUrl).scheme().toLower();
    const bool httpsOnly = QUrl(m_appCast).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // https is always accepted, and http only when the appcast was not https. An https appcast
    // with an http package is refused, an http appcast with an http package is accepted, and any
    // other scheme is refused.
    if (packageScheme != QLatin1String("https") && (httpsOnly || packageScheme != QLatin1String("http"))) {
        // The address is cut to 300 characters before it is logged.
        m_logger.write(boost::log::trivial::error, "package address refused: " + m_patch.autoUrl.left(300).toStdString());
        fail(AutoUrlError, QStringLiteral("package address refused"));
        return;
    }

    const QString folder = workingFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        fail(FileSystemError, QStringLiteral("can't create download directory"));
        return;
    }
    // Named here, never after the address: the server chooses nothing on disk.
    const QString extension = m_patch.compression == lzmaCompression ? QStringLiteral(".7z") : QStringLiteral(".zip");
    // A fresh UUID name under the working folder, so a repeat download never reuses an earlier
    // file.
    m_downloadedFile =
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);

    // Every start gets a new generation. Callbacks that carry an older one are ignored, so a
    // superseded transfer cannot move the state.
    const quint64 generation = ++m_downloadGeneration;
    m_downloadController = detail::PackageDownload::start(
        m_httpContext, m_patch.autoUrl.toStdString(), httpsOnly, m_downloadedFile, this,
        [this, generation, silent](qint64 received, qint64 total) {
            if (generation == m_downloadGeneration && m_state == DownloadingState && !silent)
                emit downloadProgress(received, total);
        },
        [this, generation, silent](const detail::PackageDownload::Outcome& outcome) {
            QString failure;
            if (outcome.error) {
                // httpError is present only when the server answered with a status; otherwise the
                // text reads Undefined.
                const QString httpError = outcome.httpError ? QString::fromStdString(outcome.httpError->message())
                                                            : QStringLiteral("Undefined");
                failure = QStringLiteral("code %1, http code %2").arg(outcome.error.value()).arg(httpError);
            }
            // A cancel is recognised by its error code, apart from any failure text.
            packageDownloaded(generation, silent, outcome.error == boost::system::errc::operation_canceled, failure,
                              outcome.md5);
        });
}

void Manager::packageDownloaded(quint64 generation, bool silent, bool cancelled, const QString& failure,
                                const QByteArray& md5)
{
    // Drops results from a stale generation, or from a download whose state has already been left,
    // for example through fail.
    if (generation != m_downloadGeneration || m_state != DownloadingState)
        return;
    // Releases the controller; from here on cancel() has no transfer to stop.
    m_downloadController.reset();
    // The manager's flag and the transfer's own cancel error both end as CancelError, and this is
    // checked ahead of any failure text.
    if (m_cancelled.load() || cancelled) {
        fail(CancelError, QString());
        return;
    }
    if (!failure.isEmpty()) {
        fail(AutoUrlError, failure);
        return;
    }
    m_logger.write(info, "download completed");
    emit downloadCompleted();
    // Nothing unchecked is ever unpacked or run.
    const QString expected = m_patch.hash.trimmed().toLower();
    if (expected.isEmpty() || expected != QString::fromLatin1(md5)) {
        // The mismatching file is deleted before the failure is reported.
        QFile::remove(m_downloadedFile);
        fail(AutoUrlError, QStringLiteral("checksum mismatch"));
        return;
    }
    decompress(silent);
}

bool Manager::correctPermissions(const QString&)
{
    return true;
}

void Manager::decompress(bool silent)
{
    m_logger.write(info, "extracting");
    // Lacking needed admin rights stops here, before the state changes to extracting.
    if (detail::needAdmin() && !Base::Shell::isAdmin()) {
        fail(NoAdminRightsError, QString());
        return;
    }
    setState(ExtractingState);

    const QFileInfo package(m_downloadedFile);
    const QString output = Base::FileSystem::generateUniqueFilePath(package.absolutePath());
    m_logger.write(info, ("decompressDirectory: " + output).toStdString());
    // mkdir, unlike mkpath, fails when the path already exists or its parent is missing.
    if (output.isEmpty() || !QDir().mkdir(output)) {
        fail(FileSystemError, QStringLiteral("can't create output directory"));
        return;
    }

    const bool lzma = m_patch.compression == lzmaCompression;
    // A new link for each extraction. The manager keeps one reference for cancel() and the worker
    // captures another.
    auto link = std::make_shared<detail::ExtractLink>();
    link->manager = this;
    m_extractLink = link;
    const std::string archive = package.absoluteFilePath().toStdString();
    const std::string destination = output.toStdString();
    // Parented to the manager, so the watcher is destroyed along with it.
    auto* watcher = new QFutureWatcher<int>(this);
    // Runs on the manager's thread once the worker returns.
    connect(watcher, &QFutureWatcher<int>::finished, this, [this, watcher, output, lzma, silent] {
        Base::Concurrent::received(watcher);
        const int code = watcher->result();
        watcher->deleteLater();
        if (code != 0) {
            // The worker returns this same value, 1 for LZMA and 5 for zip, when it finds the link
            // stopped before starting, so it counts as a cancel. Any other non-zero code becomes
            // DecompressError, with text such as "zip code 3".
            if (code == (lzma ? 1 : 5))
                fail(CancelError, QString());
            else
                fail(DecompressError, QStringLiteral("%1 code %2").arg(lzma ? QStringLiteral("lzma") : QStringLiteral("zip")).arg(code));
            return;
        }
        if (!correctPermissions(output)) {
            fail(CorrectPermissionsError, QString());
            return;
        }
        m_logger.write(info, "extract completed");
        // Set only after success. installShellCommand accepts a script folder only if it is this
        // one.
        m_packageDirectory = output;
        setState(ReadyState);
        // A silent run goes straight on to install; otherwise the extractCompleted signal comes
        // first.
        if (silent)
            install(true);
        else
            emit extractCompleted();
    });
    // Captures only copies and the link, not this, so the worker thread touches no manager state
    // directly.
    Base::Concurrent::run(watcher, [link, archive, destination, lzma, silent]() -> int {
        if (link->stopped())
            return lzma ? 1 : 5;
        if (lzma) {
            LzmaDecompressDelegate delegate(link, silent);
            return marlo::lzmacxx::Decoder::start(delegate, archive, destination);
        }
        ZipDecompressDelegate delegate(link, silent);
        return marlo::minizipcxx::Unzip::start(delegate, archive, destination);
    });
}

void Manager::install(bool silent)
{
    // Install is allowed only after a finished extraction.
    if (m_state != ReadyState)
        return;
    commit(m_packageDirectory, silent);
}

void Manager::commit(const QString& directory, bool silent)
{
    m_logger.write(info, "installing");
    m_logger.write(info, ("directory: " + directory).toStdString());
    setState(InstallingState);
    // When the checks fail it calls fail and leaves m_shellProgram empty, which suppresses the
    // notice below.
    installShellCommand(directory, silent);
    if (silent && !m_shellProgram.isEmpty())
        emit readyToInstall(tr("Ready to update to version %1").arg(Base::Version::minimize(m_patch.version)),
                            tr("Restart the application to install the update."), tr("Restart Now"));
}

void Manager::installShellCommand(const QString& directory, bool silent)
{
    // Cleared first, so a failed check leaves no command behind from an earlier call.
    m_shellProgram.clear();
    m_shellArgumentList.clear();
    // An empty argument falls back to the folder this manager unpacked.
    const QString folder = directory.isEmpty() ? m_packageDirectory : directory;

    // Only the folder this manager unpacked from a checked download may
    // hand over; its script must be a file of its own inside it.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalWorking = QFileInfo(workingFolder()).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing folder fails the
    // inside and equality checks below.
    const QString unpacked = QFileInfo(m_packageDirectory).canonicalFilePath();
    // The expected layout is <folder>/<appId>/<appId>.sh.
    const QString script = QDir(folder).absoluteFilePath(m_appId + QLatin1Char('/') + m_appId + QStringLiteral(".sh"));
    const QFileInfo scriptInfo(script);
    // Requires all of these: a folder and an app id are given; the folder lies strictly inside the
    // working folder and is the one this manager unpacked; an <appId> entry exists; the script is
    // a regular file, not a symlink, and resolves inside the folder.
    const bool trusted = !folder.isEmpty() && !m_appId.isEmpty() && isInside(canonicalFolder, canonicalWorking)
                         && canonicalFolder == unpacked && QFileInfo(QDir(folder).filePath(m_appId)).exists()
                         && scriptInfo.isFile() && !scriptInfo.isSymLink()
                         && isInside(scriptInfo.canonicalFilePath(), canonicalFolder);
    if (trusted) {
        // The running program's folder, passed to the script as the install target.
        const QString installed = QDir(detail::programFolder()).absolutePath();
        m_shellProgram = QStringLiteral("sh");
        // The list form is what Launcher receives. The quoted string built next to it is what gets
        // logged below.
        m_shellArgumentList << script << QStringLiteral("--%1=%2").arg(Parameters::installParameter(), installed);
        m_shellArguments = QStringLiteral("%1 --%2=%3 ").arg(quoted(script), Parameters::installParameter(), quoted(installed));
        if (silent) {
            // Silent runs add the no-launch flag, giving sh <script> --suinstall=<dir>
            // --sunolaunch=true.
            m_shellArgumentList << QStringLiteral("--%1=true").arg(Parameters::nolaunchParameter());
            m_shellArguments += QStringLiteral("--%1=%2").arg(Parameters::nolaunchParameter(), quoted(QStringLiteral("true")));
        }
    }
    m_logger.write(info, ("shell commands: " + m_shellProgram + " " + m_shellArguments).toStdString());
    // An empty program means one of the checks failed.
    if (m_shellProgram.isEmpty()) {
        fail(PatchFormatError, QString());
        return;
    }
    // Only a non-silent install asks the application to quit right away.
    if (!silent)
        emit quitRequested();
}

void Manager::runShellCommand()
{
    // There is nothing to run unless installShellCommand succeeded.
    if (m_shellProgram.isEmpty())
        return;
    if (Gui::SystemNotificationCenter::isAvailable()) {
        Gui::SystemNotification notice;
        notice.title = tr("Updates in progress");
        notice.text = tr("Software updates are currently being installed. It may take several minutes.");
        Gui::SystemNotificationCenter::deliver(notice);
    }
    // An elevated start is refused on this platform.
    const bool started = !detail::needAdmin() && Launcher::start(m_shellProgram, m_shellArgumentList);
    if (!started)
        fail(ShellError, QString());
}

}  // namespace SoftwareUpdate
