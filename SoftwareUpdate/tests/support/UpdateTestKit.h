#pragma once

// What the update tests share: an isolated settings store, data and program
// folders of their own, a manager over a loopback-only HTTP client, and a
// recorder of the manager's signals in the order they came.

#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <SoftwareUpdate/Manager.h>

#include "HttpRuntime.h"

namespace SoftwareUpdate::Test {

// Settings cleared, "<data>/SoftwareUpdate" and "<program>/check.write"
// pointed into temporary folders; everything put back on destruction.
class UpdateEnvironment {
public:
    UpdateEnvironment();
    ~UpdateEnvironment();

    QString dataFolder() const { return m_data.path(); }
    QString programFolder() const { return m_program.path(); }
    // A folder named like the probe file: the program folder reads as
    // read-only, for root as well.
    void makeProgramFolderReadOnly() const;
    // Writes text to a file in a temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& text) const;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_program;
    QTemporaryDir m_files;
};

// Every signal of the manager as one line: "stateChanged 1",
// "updateAvailable 1.7", "updateFailed 1 code 500, ...".
class SignalLog : public QObject {
    Q_OBJECT
public:
    explicit SignalLog(Manager* manager);

    QStringList lines;

private:
    Manager* m_manager;
};

// Runs the event loop until done() holds; false on the hang guard.
bool waitUntil(const std::function<bool()>& done);

// Runs the event loop until every call and signal queued to this thread so
// far has been delivered: they run in order, so one queued now runs last.
bool runQueuedCalls();

// Starts a check and runs the event loop until its outcome was reported.
bool checkAndWait(Manager& manager, bool silent);

struct ManagerKit {
    explicit ManagerKit(const QString& appCast, const QString& appVersion = QStringLiteral("1.5.0.0"));
    ~ManagerKit();

    marlo::test::HttpRuntime runtime;
    std::unique_ptr<Manager> manager;
};

}  // namespace SoftwareUpdate::Test
