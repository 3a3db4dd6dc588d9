#include <base/Application.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QApplicationStateChangeEvent>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <base/LateWork.h>
#include <base/Log.h>
#include <base/MetaTypeInit.h>

#include "InstanceLock.h"
#include "Mailbox.h"

namespace Base {

namespace {

// Every program with this application object can queue the value types.
const MetaTypeInit s_metaTypes;

constexpr char emptyMark = '0';
constexpr char messageMark = '1';
// A message longer than the segment goes in parts, one after another: the
// first, any number of middle ones, the last. Only the last one delivers.
constexpr char firstPartMark = '2';
constexpr char middlePartMark = '3';
constexpr char lastPartMark = '4';
// A wait's moments grow from 1 ms to this: a running instance reads each
// part of a long message at once, and one that does not is asked less often.
constexpr int patienceStep = 50;

// Ten seconds, unless the environment names another limit in milliseconds
// (the end-to-end tests shorten it where the holder never answers, and
// lengthen it where giving up must not hide a start handed to nobody).
int patienceLimit()
{
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("MARLO_START_PATIENCE_MS", &ok);
    return ok && limit >= 0 ? limit : 10000;
}

// Waits a moment; false once the wait that began with attempt 0 has lasted
// patienceLimit().
bool waitAMoment(int attempt)
{
    // Every wait runs on the GUI thread, one at a time.
    static QDeadlineTimer deadline;
    if (attempt == 0)
        deadline.setRemainingTime(patienceLimit());
    if (deadline.hasExpired())
        return false;
    QThread::msleep(static_cast<unsigned long>(std::min(patienceStep, 1 << std::min(attempt, 6))));
    return true;
}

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

InstanceLock::InstanceLock(const QString& key)
{
    // Only in the user's own folder: elsewhere another user could make or
    // hold the file first.
    const QString path = Mailbox::filePath(key, QStringLiteral(".lock"));
    if (path.isEmpty())
        return;
    // Close-on-exec: a child inheriting the descriptor would keep the lock
    // alive after this process ends.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_patience(waitAMoment)
{
}

Application::~Application()
{
    m_initialized = false;
    qInstallMessageHandler(nullptr);
    endLateWork();
    Log::shutdown();
    releaseGuard();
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

void Application::setPatience(Patience patience)
{
    m_patience = std::move(patience);
}

// After each message or part the mailbox is read often for a while: the slot
// holds one message, and starts made at once (a file manager opening many
// files) wait their turns for it.
void Application::setMailboxPace(const MailboxPace& pace)
{
    m_pace = pace;
}

void Application::initialize(const QString& key, bool installMessageHandler)
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (installMessageHandler)
        qInstallMessageHandler(messageHandler);

    m_key = userKey(key);
    auto lock = std::make_unique<InstanceLock>(m_key);
    // The holder of the lock is either making its mailbox at this moment or,
    // having failed to, letting the lock go: wait for one or the other, but
    // not for a holder that hangs between the two.
    for (int attempt = 0; lock->state() == InstanceLock::State::HeldElsewhere; ++attempt) {
        if ((m_mailbox = Mailbox::open(m_key))) {
            m_running = true;
            return;
        }
        if (!m_patience(attempt))
            break;
        lock = std::make_unique<InstanceLock>(m_key);
    }
    m_running = false;
    if (lock->state() == InstanceLock::State::Acquired) {
        // Always a new mailbox: whatever an earlier holder left is stale.
        if ((m_mailbox = Mailbox::create(m_key))) {
            m_lock = std::move(lock);
            startMailbox();
        } else {
            // Without a mailbox the lock would only make later starts wait
            // and end without a window: let it go.
            qDebug("Unable to create single instance.");
        }
        return;
    }
    // A holder that hangs without a mailbox: later starts come to ours.
    if (lock->state() == InstanceLock::State::HeldElsewhere) {
        if ((m_mailbox = Mailbox::open(m_key))) {
            m_running = true;
            return;
        }
        if ((m_mailbox = Mailbox::create(m_key))) {
            startMailbox();
            return;
        }
    }
    // Without a folder of the user's own no mailbox is the user's alone.
    qDebug("Unable to create single instance.");
}

void Application::startMailbox()
{
    m_poll = new QTimer(this);
    connect(m_poll, &QTimer::timeout, this, &Application::checkForMessage);
    m_poll->start(m_pace.idle);
    // Once the event loop has ended nothing reads the mailbox any more,
    // though the process may go on a while (finishing its work): a later
    // start must then run on its own rather than hand its files over.
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::releaseGuard, Qt::UniqueConnection);
}

void Application::releaseGuard()
{
    // Only the instance that reads the mailbox takes its record back.
    if (m_mailbox && m_poll)
        m_mailbox->withdraw();
    delete m_poll;
    m_poll = nullptr;
    m_mailbox.reset();
    m_lock.reset();
}

bool Application::isRunning() const
{
    return m_running;
}

bool Application::sendMessage(const QString& message)
{
    if (!m_running || !m_mailbox)
        return false;
    QByteArray text = message.toUtf8();
    text.append('\0');
    const int room = Mailbox::slotSize - 1;
    if (text.size() <= room)
        return deliver({QByteArray(1, messageMark) + text});

    // Parts of two starts must not interleave: a long message goes while its
    // start holds the sending lock.
    std::unique_ptr<InstanceLock> sending;
    for (int attempt = 0;; ++attempt) {
        sending = std::make_unique<InstanceLock>(m_key + QStringLiteral("-sending"));
        if (sending->state() != InstanceLock::State::HeldElsewhere)
            break;
        if (!m_patience(attempt)) {
            takeOver(QByteArray());
            return false;
        }
    }
    QList<QByteArray> parts;
    for (int at = 0; at < text.size(); at += room) {
        const char mark = at == 0 ? firstPartMark : at + room >= text.size() ? lastPartMark : middlePartMark;
        parts << QByteArray(1, mark) + text.mid(at, room);
    }
    return deliver(parts);
}

bool Application::deliver(const QList<QByteArray>& parts)
{
    for (const QByteArray& bytes : parts) {
        // The slot holds one message: wait until the one waiting there
        // (another start's) is read, then until ours is. An instance that
        // reads neither in time hangs or is ending: this start then runs as
        // the first one. Parts it did read stay unfinished there: they never
        // deliver.
        bool written = false;
        bool read = false;
        for (int attempt = 0; !read; ++attempt) {
            if (m_mailbox->tryLock()) {
                char* data = m_mailbox->slot();
                if (!written && data[0] == emptyMark) {
                    std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
                    written = true;
                } else if (written && std::memcmp(data, bytes.constData(), static_cast<size_t>(bytes.size())) != 0) {
                    read = true;
                }
                m_mailbox->unlock();
            }
            if (!read && !m_patience(attempt))
                break;
        }
        if (!read) {
            takeOver(written ? bytes : QByteArray());
            return false;
        }
    }
    return true;
}

void Application::takeOver(const QByteArray& unread)
{
    // Our own message is withdrawn; another start's still waiting is read by
    // our first poll. The reader holds the slot only for a copy.
    if (!unread.isEmpty()) {
        for (int tries = 0; tries < 1000 && !m_mailbox->tryLock(); ++tries)
            QThread::msleep(1);
        char* data = m_mailbox->slot();
        if (std::memcmp(data, unread.constData(), static_cast<size_t>(unread.size())) == 0)
            data[0] = emptyMark;
        m_mailbox->unlock();
    }
    m_running = false;
    startMailbox();
}

void Application::checkForMessage()
{
    if (!m_initialized || !m_mailbox || m_running)
        return;
    // Busy means a start is writing: the next poll reads it.
    if (!m_mailbox->tryLock())
        return;
    // Read and mark empty under one hold, so a message arriving in between
    // is not wiped by the reset.
    char* data = m_mailbox->slot();
    const QByteArray copy(data, Mailbox::slotSize);
    const bool waiting = copy.at(0) != emptyMark;
    if (waiting)
        data[0] = emptyMark;
    m_mailbox->unlock();
    if (!waiting) {
        if (m_pollsWithoutMessage < m_pace.drainReads && ++m_pollsWithoutMessage == m_pace.drainReads && m_poll)
            m_poll->setInterval(m_pace.idle);
        return;
    }
    m_pollsWithoutMessage = 0;

    const int end = copy.indexOf('\0', 1);
    const QByteArray bytes = copy.mid(1, end < 0 ? -1 : end - 1);
    const char mark = copy.at(0);
    const bool part = mark == firstPartMark || mark == middlePartMark || mark == lastPartMark;
    // The rest of a long message follows at once: read it as fast as it
    // comes, the window turning between reads.
    if (m_poll)
        m_poll->setInterval(part && mark != lastPartMark ? m_pace.parts : m_pace.drain);
    if (part) {
        receivePart(mark, bytes);
        return;
    }
    const QString text = QString::fromUtf8(bytes);
    Log::info(QStringLiteral("A later start handed over: %1").arg(text));
    emit messageAvailable(text);
}

void Application::receivePart(char mark, const QByteArray& bytes)
{
    if (mark == firstPartMark) {
        // Its sender gave up or died before its last part.
        if (m_parts)
            Log::warning(QStringLiteral("A later start's message was not finished; it was dropped"));
        m_parts.emplace();
    } else if (!m_parts) {
        Log::warning(QStringLiteral("Part of a later start's message without its beginning; it was dropped"));
        return;
    }
    *m_parts += bytes;
    if (mark != lastPartMark)
        return;
    const QString text = QString::fromUtf8(*m_parts);
    m_parts.reset();
    Log::info(QStringLiteral("A later start handed over: %1").arg(text));
    emit messageAvailable(text);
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
