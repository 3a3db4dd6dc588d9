#pragma once

// The root of the start-up chain: one run from the command line to the
// event loop's end, every framework service created in a fixed order, and
// six hooks for the layers above. The destructor stops the request pool,
// shuts logging down and destroys the application object last.

#include <memory>
#include <vector>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <apputils/ApplicationDesc.h>

class QApplication;

namespace marlo::http {
class HttpApplicationContext;
class HttpRequestsPool;
}  // namespace marlo::http

namespace Base {
class Application;
}

namespace Feedback {
class MessageCenter;
}

namespace SoftwareUpdate {
class Manager;
class Parameters;
}  // namespace SoftwareUpdate

namespace AppUtils {

class AppInitializer {
public:
    static const QCommandLineOption messagesOption;
    static const QCommandLineOption appcastOption;
    static const QCommandLineOption localeOption;
    static const QCommandLineOption logOption;
    static const QCommandLineOption newsUrlOption;

    AppInitializer(const ApplicationDesc& desc, marlo::http::HttpApplicationContext& httpContext,
                   const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool);
    AppInitializer(const AppInitializer&) = delete;
    AppInitializer& operator=(const AppInitializer&) = delete;
    virtual ~AppInitializer();

    // The whole start-up; returns the exit code. Called once.
    int run(int& argc, char** argv);

    // The agreement is validated 100 ms after the event loop starts;
    // refusing it quits.
    void checkAgreement();

    // Options of this run: the upper layers' first, then the five above.
    QList<QCommandLineOption> cmdOptions() const;
    void parseArgs(const QStringList& arguments);
    const QCommandLineParser& parser() const { return m_parser; }
    // The files and folders this start names: the positional arguments that
    // exist, made absolute against this process's folder. A first start opens
    // them; a later one hands them to the running instance, which works in
    // another folder.
    QStringList startedFiles() const;
    const QSharedPointer<SoftwareUpdate::Parameters>& updateParameters() const { return m_updateParameters; }

    // The value of the "log" option as the per-channel entries handed to
    // the logging bridge (empty entries dropped).
    QStringList logSources() const;
    // A feed option's value as an address: a value without a scheme names a
    // local file, made the file URL of its absolute path; an empty value
    // gives fallback.
    static QString feedAddress(const QString& value, const QString& fallback);

    const std::vector<QString>& crashAttachments() const { return m_crashAttachments; }

protected:
    virtual QList<QCommandLineOption> specificCmdOptions() const = 0;
    virtual void beforeSpecificApplicationCreated() = 0;
    // The application object exists and has its names; nothing else yet.
    virtual void applicationCreated() {}
    virtual void initSpecificLogging() {}
    virtual void initSpecificSingletons() = 0;
    virtual void initSpecificResources() = 0;
    virtual int runApp(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
                       std::unique_ptr<Feedback::MessageCenter> messageCenter) = 0;

    void beforeApplicationCreated();
    void setApplicationParams();
    void initLogging();
    void initSingletons();
    void initResources();
    void initStyles(QApplication* application);
    int runUpdate();

    Base::Application* application() const { return m_application.get(); }
    marlo::http::HttpApplicationContext& httpContext() const { return m_httpContext; }
    const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool() const { return m_requestsPool; }
    bool isInstallMode() const;
    bool isUpdatedRun() const;
    bool hideMainWindow() const { return m_hideMainWindow; }
    QString appVersionWithSuffix() const;

    const QString m_organizationName;
    const QString m_applicationName;
    const QString m_applicationVersion;
    const QString m_applicationId;
    const QString m_shortApplicationId;
    const QString m_translationName;
    const QString m_urlSource;
    const QString m_singleInstanceKey;
    const QString m_versionSuffix;
    const QString m_windowIcon;
    const int m_agreementVersion;
    const QString m_installerId;

private:
    std::unique_ptr<Base::Application> m_application;
    marlo::http::HttpApplicationContext& m_httpContext;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_requestsPool;
    QCommandLineParser m_parser;
    std::vector<QString> m_crashAttachments;
    QSharedPointer<SoftwareUpdate::Parameters> m_updateParameters;
    bool m_hideMainWindow = false;
};

// Runs the chain as the program's entry does: an exception that ends
// start-up (the main window failing to show) is logged at fatal severity
// while logging still runs and gives 1.
int runReportingFailure(AppInitializer& initializer, int& argc, char** argv);

}  // namespace AppUtils
