#pragma once

// Installer mode: a new version started with "--suinstall=<folder>" copies
// its own program folder over the installed one on a worker thread (the
// installed tree stays whole until the copy is complete), reports to
// analytics, and unless "--sunolaunch" was given starts the installed copy
// through its launcher script with "--suupdated" when it is destroyed.

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <base/Logger.h>

#include <SoftwareUpdate/Parameters.h>
#include <SoftwareUpdate/SoftwareUpdateChannel.h>

namespace SoftwareUpdate {

class Installer : public QObject {
    Q_OBJECT
public:
    enum Error {
        CancelError = 0,
        RemoveDirectoryError = 1,
        CopyDirectoryError = 2,
        ShellError = 3,
    };
    Q_ENUM(Error)

    enum ShellBehavior {
        CallOnDestructor = 0,
        CallOnQuit = 1,
    };
    Q_ENUM(ShellBehavior)

    Installer(QSharedPointer<Parameters> parameters, const QString& installerId, QObject* parent = nullptr);
    ~Installer() override;

    ShellBehavior shellBehavior() const;
    void setShellBehavior(ShellBehavior behavior);
    void runShellCommand();

public slots:
    void install();

signals:
    void started();
    void completed();
    void failed(SoftwareUpdate::Installer::Error error);
    void quitRequested();

protected slots:
    void applicationAboutToQuit();

protected:
    void fail(Error error);
    // Records the installed version in the system's program registry; this
    // platform has none.
    void updateInfoInSystemRegistry() const;

private:
    void copyFinished(bool ok, Error error, bool noLaunch, const QString& installPath);

    QSharedPointer<Parameters> m_parameters;
    QString m_installerId;
    ShellBehavior m_shellBehavior = CallOnDestructor;
    QString m_shellProgram;
    QStringList m_shellArguments;
    Base::Logger<SoftwareUpdateChannel, Installer, false, true> m_logger;
};

}  // namespace SoftwareUpdate
