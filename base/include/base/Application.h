#pragma once

// The process's Qt application object. Besides being the QApplication it
// guards against a second running instance (which hands its command line to
// the first through a one-slot mailbox), routes Qt's own messages into the
// log, and shuts logging down before the process-wide singletons go.
//
//   Base::Application app(argc, argv);
//   app.initialize(key, true);
//   if (app.isRunning() && app.sendMessage(args.join(' ')))
//       return 0;
//   QObject::connect(&app, &Base::Application::messageAvailable, ...);

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTimer;

namespace Base {

class InstanceLock;
class Mailbox;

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
    // The name of the instance lock and mailbox for key: one per user.
    static QString userKey(const QString& key);

    // How a start waits on another instance (for its mailbox, for it to read
    // a message): each call waits a moment and says whether to wait on;
    // attempt counts the calls of one wait from 0. By default a wait gives
    // up after 10 s. Set before initialize.
    using Patience = std::function<bool(int attempt)>;
    void setPatience(Patience patience);

    // How often the first instance reads its mailbox: after a part of a
    // long message every parts, after any other message every drain, until
    // drainReads reads in a row found it empty, otherwise every idle. Set
    // before initialize.
    struct MailboxPace {
        std::chrono::milliseconds idle{1000};
        std::chrono::milliseconds drain{20};
        int drainReads = 500;
        std::chrono::milliseconds parts{1};
    };
    void setMailboxPace(const MailboxPace& pace);

    // Only the first call counts. installMessageHandler routes Qt's messages
    // into the log. The guard lives in the user's runtime folder and uses
    // only a mailbox of the user's own that no one else can open; without
    // such a folder the program runs unguarded.
    void initialize(const QString& key, bool installMessageHandler);
    // Whether another instance runs: after initialize, and until a message
    // it did not read made this one take its place.
    bool isRunning() const;
    // Hands message to the running instance: true once that one has read it.
    // False when there is none, or when it did not read the message in time
    // (it hangs or is ending): this instance then runs as the first one, its
    // mailbox read from now on. A message longer than the mailbox goes in
    // parts, and is delivered whole or not at all.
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
    bool deliver(const QList<QByteArray>& parts);
    void takeOver(const QByteArray& unread);
    void receivePart(char mark, const QByteArray& bytes);
    void releaseGuard();

    bool m_initialized = false;
    bool m_running = false;
    QString m_key;
    std::unique_ptr<Mailbox> m_mailbox;
    Patience m_patience;
    QTimer* m_poll = nullptr;
    // The parts of a long message read so far; none while no message is
    // coming in parts.
    std::optional<QByteArray> m_parts;
    MailboxPace m_pace;
    // Reads in a row that found the mailbox empty since the last message.
    int m_pollsWithoutMessage = 0;
    // Held by the first instance until its event loop ends; the kernel drops
    // it with the process, so a killed instance never blocks later starts.
    std::unique_ptr<InstanceLock> m_lock;
};

}  // namespace Base
