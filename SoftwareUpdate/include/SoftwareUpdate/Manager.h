#pragma once

// The update manager: fetches the appcast, keeps the newest acceptable offer,
// records the user's update choices and reports every step through signals.
// It shows nothing itself (ManagerController turns the signals into dialogs).
// The beta flag lives here only; whoever wants it kept stores it.
//
// A GUI-thread object: created there, all slots called there, every signal
// emitted there. Only the HTTP executor touches a check from elsewhere, and
// it merely posts the response back.

#include <atomic>
#include <cstdint>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include <base/Logger.h>
#include <base/XmlTree.h>
#include <marlo/http/HttpApplicationContext.h>

#include <SoftwareUpdate/Patch.h>
#include <SoftwareUpdate/SoftwareUpdateChannel.h>

class QByteArray;
class QEvent;

namespace marlo::http {
class HttpRequestsPool;
struct HttpSimpleResponse;
}  // namespace marlo::http

namespace SoftwareUpdate::detail {
class PackageDownload;
struct ExtractLink;
struct TestAccess;
}

namespace SoftwareUpdate {

class Manager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString appId READ appId CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(bool autoUpdateAvailable READ isAutoUpdateAvailable WRITE setAutoUpdateAvailable
                   NOTIFY autoUpdateAvailableChanged)
    Q_PROPERTY(bool autoUpdateEnabled READ isAutoUpdateEnabled WRITE setAutoUpdateEnabled
                   NOTIFY autoUpdateEnabledChanged)
    Q_PROPERTY(bool betaAccessEnabled READ isBetaAccessEnabled WRITE setBetaAccessEnabled
                   NOTIFY betaAccessEnabledChanged)
    Q_PROPERTY(SoftwareUpdate::Manager::State state READ state NOTIFY stateChanged)

public:
    enum State {
        NoUpdateState = 0,
        CheckingState = 1,
        UpdateAvailableState = 2,
        DownloadingState = 3,
        ExtractingState = 4,
        ReadyState = 5,
        InstallingState = 6,
    };
    Q_ENUM(State)

    // An appcast lists each version once with a few lines of notes.
    static constexpr std::uint64_t maxAppcastBytes = 1 << 20;

    enum Error {
        CancelError = 0,
        NetworkError = 1,
        ParseError = 2,
        AutoUrlError = 3,
        FileSystemError = 4,
        DecompressError = 5,
        NoAdminRightsError = 6,
        CorrectPermissionsError = 7,
        ShellError = 8,
        PatchFormatError = 9,
    };
    Q_ENUM(Error)

    enum ShellBehavior {
        CallOnDestructor = 0,
        CallOnQuit = 1,
    };
    Q_ENUM(ShellBehavior)

    // appCast: a URL, used as it is, or a local path without a scheme, read
    // as that file.
    Manager(const QString& appId, const QString& appName, const QString& appVersion, const QString& appCast,
            marlo::http::HttpApplicationContext& context,
            const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, QObject* parent = nullptr);
    ~Manager() override;

    QString appId() const;
    QString appName() const;
    QString appVersion() const;
    QString appCast() const;

    QString buildPlatform() const;
    void setBuildPlatform(const QString& platform);
    QString runPlatform() const;
    void setRunPlatform(const QString& platform);

    bool isAutoUpdateAvailable() const;
    void setAutoUpdateAvailable(bool available);
    // Kept in the settings store ("SoftwareUpdate/autoUpdate").
    bool isAutoUpdateEnabled() const;
    void setAutoUpdateEnabled(bool enabled);
    bool isBetaAccessEnabled() const;
    void setBetaAccessEnabled(bool enabled);

    State state() const;
    ShellBehavior shellBehavior() const;
    void setShellBehavior(ShellBehavior behavior);
    const Patch& patch() const;

    // "<application data>/SoftwareUpdate", the update's working folder that
    // every reset removes; empty when the data folder is unknown.
    static QString workingFolder();

public slots:
    void check(bool silent = false);
    void skip();
    void later();
    // The user chose to install the offer.
    void download();
    void install();
    void cancel();
    void installShellCommand(const QString& directory = QString(), bool silent = false);

signals:
    void autoUpdateAvailableChanged();
    void autoUpdateEnabledChanged();
    void betaAccessEnabledChanged();
    void stateChanged();
    void checkStarted();
    void updateNotAvailable();
    void updateAvailable(SoftwareUpdate::Patch patch);
    void updateFailed(SoftwareUpdate::Manager::Error error, QString description);
    void downloadProgress(qint64 received, qint64 total);
    void downloadCompleted();
    void extractProgress(int completeness);
    void extractCompleted();
    void quitRequested();
    void readyToInstall(QString title, QString description, QString actionTitle);

protected slots:
    void applicationAboutToQuit();

protected:
    void customEvent(QEvent* event) override;

private:
    friend struct detail::TestAccess;

    void setState(State state);
    void reset();
    void fail(Error error, const QString& description);
    void sendUpdateRequestedEvent();
    void handleResponse(const marlo::http::HttpSimpleResponse& response, bool silent);
    // True, and the check failed, when the user cancelled it.
    bool endedByCancel();
    // What a worker does with the appcast's bytes; nothing escapes.
    static Base::Xml::Document readAppcast(const QByteArray& data, const Base::Xml::StopRequest& stop = {});
    // The appcast as read on a worker; data for the log.
    void parse(const QByteArray& data, const Base::Xml::Document& document, bool silent);
    bool parseImpl(const QByteArray& data, const Base::Xml::Document& document, bool silent, bool beta,
                   QString& error);

    // The package download, its unpacking and the hand-over to the new
    // version's script.
    void download(bool silent);
    // The transfer's outcome: `failure` is "" for a whole body.
    void packageDownloaded(quint64 generation, bool silent, bool cancelled, const QString& failure,
                           const QByteArray& md5);
    void decompress(bool silent);
    bool correctPermissions(const QString& directory);
    void commit(const QString& directory, bool silent);
    void install(bool silent);
    void runShellCommand();

    const QString m_appId;
    const QString m_appName;
    const QString m_appVersion;
    const QString m_appCast;
    marlo::http::HttpApplicationContext m_httpContext;
    QString m_buildPlatform;
    QString m_runPlatform;
    bool m_autoUpdateAvailable = true;
    bool m_autoUpdateEnabled = false;
    bool m_betaAccessEnabled = false;
    State m_state = NoUpdateState;
    ShellBehavior m_shellBehavior = CallOnDestructor;
    Patch m_patch;
    QString m_downloadedFile;
    QString m_packageDirectory;
    QString m_shellProgram;
    // The hand-over's arguments as a text, for the log only.
    QString m_shellArguments;
    // The arguments as they are passed.
    QStringList m_shellArgumentList;
    std::shared_ptr<detail::PackageDownload> m_downloadController;
    // Shared with the unpacking worker, which may outlive the manager.
    std::shared_ptr<detail::ExtractLink> m_extractLink;
    // Tells a finished download from one a reset left behind.
    quint64 m_downloadGeneration = 0;
    // Read by the unpacking worker thread.
    std::atomic_bool m_cancelled{false};
    std::shared_ptr<marlo::http::HttpRequestsPool> m_requestsPool;
    Base::Logger<SoftwareUpdateChannel, Manager, false, true> m_logger;
};

}  // namespace SoftwareUpdate
