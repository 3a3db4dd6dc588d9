#pragma once

// The process's Qt application object. Besides being the QApplication it
// guards against a second running instance (which hands its command line to
// the first through a one-slot mailbox), routes Qt's own messages into the
// log, and shuts logging down before the process-wide singletons go.
//
//   Base::Application app(argc, argv);
//   app.initialize(key, true);
//   if (app.isRunning())
//       return app.sendMessage(args.join(' ')), 0;
//   QObject::connect(&app, &Base::Application::messageAvailable, ...);

#include <memory>

#include <QApplication>
#include <QSharedMemory>
#include <QString>
#include <QStringList>

namespace Base {

class InstanceLock;

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The running application object when it is one of these, else null.
    static Application* instance();
    // The arguments, program path included, decoded from the local 8-bit
    // encoding; a null entry gives an empty text.
    static QStringList argumentList(int& argc, char** argv);
    // The name of the mailbox segment and lock for key: one per user, since
    // another user's instance can neither receive our messages nor let us
    // create a segment of the same name.
    static QString userKey(const QString& key);

    // Only the first call counts. installMessageHandler routes Qt's messages
    // into the log.
    void initialize(const QString& key, bool installMessageHandler);
    // Whether initialize found another running instance.
    bool isRunning() const;
    // Hands message to the running instance; false when there is none.
    bool sendMessage(const QString& message);

public slots:
    void checkForMessage();

signals:
    void messageAvailable(const QString& message);
    void dockIconClicked();

protected:
    bool event(QEvent* event) override;

private:
    void startMailbox();

    bool m_initialized = false;
    bool m_running = false;
    QSharedMemory m_memory;
    // Held for the life of the first instance; the kernel drops it with the
    // process, so a killed instance never blocks later starts.
    std::unique_ptr<InstanceLock> m_lock;
};

}  // namespace Base
