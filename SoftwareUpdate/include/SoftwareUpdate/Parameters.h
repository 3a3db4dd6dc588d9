#pragma once

// The update options on the command line: "--suinstall=<installed folder>"
// makes this process the installer of a new version, "--sunolaunch" keeps
// it from starting the installed copy, "--suupdated" marks the first run
// after an update. Each takes a value (after "=" or as the next argument);
// being given counts, whatever the value.

#include <QCommandLineParser>
#include <QObject>
#include <QString>
#include <QStringList>

namespace SoftwareUpdate {

class Parameters : public QObject {
    Q_OBJECT
public:
    // The first argument is the program itself; unknown options are ignored.
    explicit Parameters(const QStringList& arguments, QObject* parent = nullptr);

    static QString installParameter();
    static QString nolaunchParameter();
    static QString updatedParameter();

    bool isInstall() const;
    bool isNoLaunch() const;
    bool isUpdated() const;
    // The folder to install into, "" when not given.
    QString installPath() const;

private:
    QCommandLineParser m_parser;
};

}  // namespace SoftwareUpdate
