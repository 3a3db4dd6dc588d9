#include <base/Application.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QApplicationStateChangeEvent>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <base/Log.h>
#include <base/MetaTypeInit.h>

namespace Base {

namespace {

// Every program with this application object can queue the value types.
const MetaTypeInit s_metaTypes;

constexpr int segmentSize = 1024;
constexpr int pollInterval = 1000;
constexpr char emptyMark = '0';
constexpr char messageMark = '1';

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString text = QStringLiteral("%1 (%2:%3, %4)")
                             .arg(message, QString::fromUtf8(context.function), QString::number(context.line),
                                 QString::fromUtf8(context.file));
    switch (type) {
    case QtDebugMsg:
        Log::info(QStringLiteral("[From QtDebugMsg] ") + text);
        break;
    case QtInfoMsg:
        Log::info(text);
        break;
    case QtWarningMsg:
        Log::warning(text);
        break;
    case QtCriticalMsg:
        Log::error(text);
        break;
    case QtFatalMsg:
        Log::fatal(text);
        // The sinks write asynchronously: flush before the process goes.
        Log::shutdown();
        std::abort();
    }
}

}  // namespace

// Whether another process runs as the first instance for a key, decided by an
// flock on a file named from the key in the user's runtime folder. Unlike a
// shared-memory segment the lock cannot outlive its holder.
class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Unavailable };

    explicit InstanceLock(const QString& key)
    {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty())
            folder = QDir::tempPath();
        const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/marlo-instance-") + QString::fromLatin1(digest) + QStringLiteral(".lock"));
        // Close-on-exec: a child inheriting the descriptor would keep the lock
        // alive after this process ends.
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        int result;
        do
            result = ::flock(m_fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0)
            m_state = State::Acquired;
        else if (errno == EWOULDBLOCK)
            m_state = State::HeldElsewhere;
    }

    ~InstanceLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return m_state; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
};

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

Application::~Application()
{
    m_initialized = false;
    qInstallMessageHandler(nullptr);
    Log::shutdown();
    // Leave the segment before the lock: a successor takes over what it finds.
    m_memory.detach();
    m_lock.reset();
}

Application* Application::instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

QString Application::userKey(const QString& key)
{
    return key + QStringLiteral("-uid") + QString::number(::getuid());
}

QStringList Application::argumentList(int& argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << (argv[i] ? QString::fromLocal8Bit(argv[i]) : QString(QLatin1String("")));
    return list;
}

void Application::initialize(const QString& key, bool installMessageHandler)
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (installMessageHandler)
        qInstallMessageHandler(messageHandler);

    const QString ownKey = userKey(key);
    m_memory.setKey(ownKey);
    auto lock = std::make_unique<InstanceLock>(ownKey);
    // The holder of the lock is either making its segment at this moment or,
    // having failed to, letting the lock go: wait for one or the other. The
    // limit only matters for a holder that hangs between the two.
    QDeadlineTimer patience(10000);
    while (lock->state() == InstanceLock::State::HeldElsewhere) {
        if (m_memory.attach(QSharedMemory::ReadWrite)) {
            m_running = true;
            return;
        }
        if (patience.hasExpired()) {
            m_running = false;
            return;
        }
        QThread::msleep(50);
        lock = std::make_unique<InstanceLock>(ownKey);
    }
    m_running = false;
    if (lock->state() == InstanceLock::State::Acquired) {
        // A segment still there was left by an instance that died without
        // detaching: take it over. System V keys come from the key file's
        // inode, so a dead instance of another key can have left one under
        // ours: create then finds it, and with the key file made, attach does.
        if (m_memory.attach(QSharedMemory::ReadWrite) || m_memory.create(segmentSize, QSharedMemory::ReadWrite)
            || (m_memory.error() == QSharedMemory::AlreadyExists && m_memory.attach(QSharedMemory::ReadWrite))) {
            m_lock = std::move(lock);
            startMailbox();
        } else {
            // Without a mailbox the lock would only make later starts wait
            // and end without a window: let it go.
            qDebug("Unable to create single instance.");
        }
        return;
    }
    // No lock file to be had: the segment alone decides.
    if (m_memory.attach(QSharedMemory::ReadWrite)) {
        m_running = true;
        return;
    }
    if (m_memory.create(segmentSize, QSharedMemory::ReadWrite))
        startMailbox();
    else
        qDebug("Unable to create single instance.");
}

void Application::startMailbox()
{
    if (m_memory.lock()) {
        static_cast<char*>(m_memory.data())[0] = emptyMark;
        m_memory.unlock();
    }
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Application::checkForMessage);
    timer->start(pollInterval);
}

bool Application::isRunning() const
{
    return m_running;
}

bool Application::sendMessage(const QString& message)
{
    if (!m_running || !m_memory.isAttached())
        return false;
    QByteArray bytes(1, messageMark);
    bytes += message.toUtf8();
    bytes.append('\0');
    if (!m_memory.lock())
        return false;
    // A text that does not fit loses its end, and then its terminator.
    std::memcpy(m_memory.data(), bytes.constData(), static_cast<size_t>(qMin(bytes.size(), m_memory.size())));
    m_memory.unlock();
    return true;
}

void Application::checkForMessage()
{
    if (!m_initialized || !m_memory.isAttached())
        return;
    if (!m_memory.lock())
        return;
    // Read and mark empty under one hold, so a message arriving in between
    // is not wiped by the reset.
    const QByteArray copy(static_cast<const char*>(m_memory.constData()), m_memory.size());
    const bool waiting = !copy.isEmpty() && copy.at(0) != emptyMark;
    if (waiting)
        static_cast<char*>(m_memory.data())[0] = emptyMark;
    m_memory.unlock();
    if (!waiting)
        return;

    const int end = copy.indexOf('\0', 1);
    emit messageAvailable(QString::fromUtf8(copy.mid(1, end < 0 ? -1 : end - 1)));
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationStateChange
        && static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive) {
        // The start makes the application active once; only later
        // activations are the user's.
        static bool first = true;
        if (first)
            first = false;
        else
            emit dockIconClicked();
    }
    return QApplication::event(event);
}

}  // namespace Base
