// This process plays the first instance (or stays out of the way) while
// si-demo processes play the others. Each test runs in a process of its own
// and uses a key of its own.

#include <base/Application.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/shm.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>

#include <gtest/gtest.h>

#include "InstanceLock.h"
#include "Mailbox.h"
#include "support/EnvironmentChange.h"

namespace {

QString testKey()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("marlo-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QString::fromLatin1(info->name()));
}

template <class Done>
bool spinUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    QDeadlineTimer guard(limit);
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs si-demo as a second instance and returns its exit code. This process
// may be the instance that reads its words: the event loop keeps turning.
int forward(const QString& key, const QStringList& words)
{
    QProcess sender;
    sender.start(QStringLiteral(MARLO_SI_DEMO), QStringList{key} + words);
    if (!spinUntil([&] { return sender.state() == QProcess::NotRunning; })) {
        sender.kill();
        sender.waitForFinished();
        return -1;
    }
    return sender.exitStatus() == QProcess::NormalExit ? sender.exitCode() : -1;
}

// A running si-demo whose output lines are collected.
class Demo {
public:
    explicit Demo(const QString& key, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
        const QStringList& words = {})
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MARLO_SI_DEMO), QStringList{key} + words);
    }
    ~Demo() { killHard(); }

    bool waitForLine(const QString& line, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        QDeadlineTimer guard(limit);
        do {
            m_process.waitForReadyRead(guard.hasExpired() ? 0 : 100);
            while (m_process.canReadLine())
                m_lines << QString::fromUtf8(m_process.readLine()).chopped(1);
        } while (!m_lines.contains(line) && !guard.hasExpired());
        return m_lines.contains(line);
    }
    void killHard()
    {
        m_process.kill();  // SIGKILL: no destructor, no detach
        m_process.waitForFinished(30000);
    }
    const QStringList& lines() const { return m_lines; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QStringList m_lines;
};

// Direct access to the mailbox of key, as another process of this user would
// have it.
class Mailbox {
public:
    explicit Mailbox(const QString& key)
        : m_key(Base::Application::userKey(key))
        , m_box(Base::Mailbox::open(m_key))
    {
    }
    bool attached() const { return m_box != nullptr; }
    // Makes the mailbox, empty, as a first instance does.
    bool create()
    {
        m_box = Base::Mailbox::create(m_key);
        return attached();
    }
    int id() const { return m_box->id(); }
    QByteArray read()
    {
        lock();
        QByteArray copy(m_box->slot(), Base::Mailbox::slotSize);
        m_box->unlock();
        return copy;
    }
    void write(const QByteArray& bytes)
    {
        lock();
        std::memcpy(m_box->slot(), bytes.constData(), static_cast<size_t>(bytes.size()));
        m_box->unlock();
    }
    // One poll, as the first instance's timer does it: the text waiting, or
    // a null one.
    QString take()
    {
        lock();
        char* data = m_box->slot();
        QString text;
        if (data[0] != '0') {
            // A part of a long message fills the slot without a terminator.
            text = QString::fromUtf8(data + 1, static_cast<int>(qstrnlen(data + 1, Base::Mailbox::slotSize - 1)));
            data[0] = '0';
        }
        m_box->unlock();
        return text;
    }

private:
    // Another process holds the slot only for a copy.
    void lock()
    {
        while (!m_box->tryLock())
            QThread::yieldCurrentThread();
    }

    QString m_key;
    std::unique_ptr<Base::Mailbox> m_box;
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override
    {
        app = Base::Application::instance();
        ASSERT_NE(app, nullptr);
        QObject::connect(app, &Base::Application::messageAvailable, [this](const QString& m) { received << m; });
    }
    void TearDown() override { QObject::disconnect(app, &Base::Application::messageAvailable, nullptr, nullptr); }

    Base::Application* app = nullptr;
    QStringList received;
};

TEST_F(SingleInstanceTest, SecondInstanceDeliversTheExactText)
{
    const QString key = testKey();
    app->initialize(key, false);
    ASSERT_FALSE(app->isRunning());
    EXPECT_EQ(Mailbox(key).read().left(1), "0");

    const QStringList texts{QStringLiteral("hello world"), QString(), QStringLiteral("Größe: 10 % → ½ 🎉"),
        QStringLiteral("  leading and trailing  ")};
    for (const QString& text : texts) {
        received.clear();
        ASSERT_EQ(forward(key, {text}), 0);
        ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); })) << text.toStdString();
        EXPECT_EQ(received, QStringList{text});
    }
}

// Each start waits until the one before it has been read, and leaves once its
// own has been: twenty starts at once (a file manager opening twenty files)
// all hand over, and no start runs on its own. The holder's clock is the
// test's: it reads once the first message is there, then only at its pace
// after a message, as its idle pace lies far beyond what a start waits and
// its drain never ends by itself. A holder that went back to its idle pace
// after a message leaves the next start waiting, however fast the machine.
TEST_F(SingleInstanceTest, StartsAtOnceAreAllDelivered)
{
    using namespace std::chrono_literals;
    const QString key = testKey();
    app->setMailboxPace({24h, 20ms, std::numeric_limits<int>::max()});
    app->initialize(key, false);
    std::vector<QStringList> words{{"first"}, {"second", "words"}};
    for (int i = 3; i <= 20; ++i)
        words.push_back({QStringLiteral("start"), QString::number(i)});
    // A start waits for its turn far longer than the test waits for them all.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MARLO_START_PATIENCE_MS"), QStringLiteral("600000"));
    std::vector<std::unique_ptr<QProcess>> senders;
    for (const QStringList& some : words) {
        senders.push_back(std::make_unique<QProcess>());
        senders.back()->setProcessEnvironment(environment);
        senders.back()->start(QStringLiteral(MARLO_SI_DEMO), QStringList{key} + some);
    }
    Mailbox mailbox(key);
    ASSERT_TRUE(mailbox.attached());
    ASSERT_TRUE(spinUntil([&] { return mailbox.read().at(0) != '0'; }, 60s));
    app->checkForMessage();
    const bool ended = spinUntil([&] {
        return std::all_of(senders.begin(), senders.end(), [](const auto& s) { return s->state() == QProcess::NotRunning; });
    }, 60s);
    QStringList expected;
    for (std::size_t i = 0; i < senders.size(); ++i) {
        expected << words[i].join(QLatin1Char(' '));
        QProcess& sender = *senders[i];
        // One still running waits for a read, or made a window of its own.
        if (sender.state() != QProcess::NotRunning) {
            ADD_FAILURE() << "start " << i + 1 << " did not hand over: " << sender.readAllStandardOutput().toStdString();
            sender.kill();
            sender.waitForFinished();
            continue;
        }
        EXPECT_EQ(sender.exitStatus(), QProcess::NormalExit) << i + 1;
        EXPECT_EQ(sender.exitCode(), 0) << i + 1;
    }
    EXPECT_TRUE(ended);
    received.sort();
    expected.sort();
    EXPECT_EQ(received, expected);
}

TEST_F(SingleInstanceTest, FirstInstanceCannotSendToItself)
{
    const QString key = testKey();
    app->initialize(key, false);
    Mailbox mailbox(key);
    ASSERT_TRUE(mailbox.attached());
    const QByteArray before = mailbox.read();
    EXPECT_FALSE(app->sendMessage("to myself"));
    EXPECT_EQ(mailbox.read(), before);
}

TEST_F(SingleInstanceTest, AnyFirstByteButZeroCharacterMeansAMessage)
{
    const QString key = testKey();
    app->initialize(key, false);
    Mailbox mailbox(key);
    ASSERT_TRUE(mailbox.attached());

    mailbox.write(QByteArray("\0abc\0def", 8));
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"abc"});
    EXPECT_EQ(mailbox.read().at(0), '0');

    // A text that filled the segment has no terminator left in it.
    received.clear();
    const QByteArray full = "1" + QByteArray(1023, 'x');
    mailbox.write(full);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QString(1023, 'x')});
}

// A text longer than the mailbox goes in parts and arrives whole, once: the
// segment's edges fall inside words and inside characters.
TEST_F(SingleInstanceTest, LongMessagesArriveWholeAndOnce)
{
    const QString key = testKey();
    app->initialize(key, false);

    QStringList manyFiles;
    for (int i = 0; i < 40; ++i)
        manyFiles << QStringLiteral("/home/someone/Pictures/holidays by the sea/%1/").arg(i) + QString(20, QChar('a' + i % 26))
                + QStringLiteral(" picture %1.jpg").arg(i);
    const struct {
        const char* name;
        QStringList words;
    } cases[] = {
        {"fills the segment", {QString(1022, 'x')}},
        {"one byte over", {QString(1023, 'x')}},
        {"two thousand", {QString(2000, 'y')}},
        {"a path of four thousand characters", {QStringLiteral("/") + QString(3999, 'p')}},
        {"two-byte characters across the edges", {QString(1500, QChar(0x00e9))}},
        {"forty files", manyFiles},
    };
    for (const auto& c : cases) {
        received.clear();
        const QString text = c.words.join(QLatin1Char(' '));
        ASSERT_EQ(forward(key, c.words), 0) << c.name;
        ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); })) << c.name;
        // Anything that came twice would have come by the next message.
        ASSERT_EQ(forward(key, {QStringLiteral("next")}), 0) << c.name;
        ASSERT_TRUE(spinUntil([&] { return received.size() >= 2; })) << c.name;
        EXPECT_EQ(received, (QStringList{text, QStringLiteral("next")})) << c.name;
    }
}

// Long messages of starts at the same time each arrive whole.
TEST_F(SingleInstanceTest, LongMessagesOfStartsAtOnceDoNotMix)
{
    const QString key = testKey();
    app->initialize(key, false);
    const QStringList texts{QString(3000, 'a'), QString(2500, 'b'), QStringLiteral("short"), QString(1800, 'c')};
    std::vector<std::unique_ptr<QProcess>> senders;
    for (const QString& text : texts) {
        senders.push_back(std::make_unique<QProcess>());
        senders.back()->start(QStringLiteral(MARLO_SI_DEMO), QStringList{key, text});
    }
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(senders.begin(), senders.end(), [](const auto& s) { return s->state() == QProcess::NotRunning; });
    }));
    for (const auto& sender : senders)
        EXPECT_EQ(sender->exitCode(), 0);
    received.sort();
    QStringList expected = texts;
    expected.sort();
    EXPECT_EQ(received, expected);
}

// Parts whose start gave up before its last one never deliver, nor does a
// last part without its beginning; whole messages pass meanwhile.
TEST_F(SingleInstanceTest, UnfinishedPartsNeverDeliver)
{
    const QString key = testKey();
    app->initialize(key, false);
    Mailbox mailbox(key);
    ASSERT_TRUE(mailbox.attached());
    const auto readOut = [&] { return spinUntil([&] { return mailbox.read().at(0) == '0'; }); };

    mailbox.write("2" + QByteArray(1023, 'u'));
    ASSERT_TRUE(readOut());
    ASSERT_EQ(forward(key, {QStringLiteral("between")}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("between")});

    // Another long message replaces the unfinished one.
    received.clear();
    ASSERT_EQ(forward(key, {QString(1500, 'w')}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QString(1500, 'w')});

    received.clear();
    mailbox.write(QByteArray("4tail\0", 6));
    ASSERT_TRUE(readOut());
    ASSERT_EQ(forward(key, {QStringLiteral("after")}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QStringLiteral("after")});
}

TEST_F(SingleInstanceTest, SecondInitializeChangesNothing)
{
    const QString key = testKey();
    app->initialize(key, false);
    app->initialize(key + "-other", true);
    EXPECT_FALSE(app->isRunning());

    ASSERT_EQ(forward(key, {"still here"}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"still here"});

    // Nobody guards the other key.
    Demo other(key + "-other");
    EXPECT_TRUE(other.waitForLine("first instance"));
}

TEST_F(SingleInstanceTest, KilledFirstInstanceDoesNotBlockTheNextStart)
{
    const QString key = testKey();
    Demo first(key);
    ASSERT_TRUE(first.waitForLine("first instance"));
    ASSERT_EQ(forward(key, {"hello", "world"}), 0);
    ASSERT_TRUE(first.waitForLine("message: hello world"));
    // Hold its mailbox open (else it would vanish with the killed instance)
    // and leave a message in it that no one should read.
    Mailbox orphan(key);
    ASSERT_TRUE(orphan.attached());
    first.killHard();
    orphan.write(QByteArray("1stale\0", 7));

    Demo next(key);
    ASSERT_TRUE(next.waitForLine("first instance"));
    ASSERT_EQ(forward(key, {"later"}), 0);
    ASSERT_TRUE(next.waitForLine("message: later"));
    EXPECT_FALSE(next.lines().contains("message: stale"));
    EXPECT_EQ(orphan.read().left(6), "1stale") << "the next instance took the orphaned mailbox over";
}

// The guard lives in the user's runtime folder; where there is none no
// instance gets a mailbox, and none may then claim to be the running one, nor
// make later starts wait on it.
TEST_F(SingleInstanceTest, AFirstInstanceWithoutAMailboxLetsLaterStartsRun)
{
    const QString key = testKey();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Neither the runtime folder nor the one made in the temporary folder
    // when there is none.
    const QString notAFolder = scratch.filePath("not-a-folder");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", notAFolder);
    environment.insert("TMPDIR", notAFolder);
    Demo first(key, environment);
    ASSERT_TRUE(first.waitForLine("first instance"));

    // This process starts later, in the same place.
    marlo::test::setEnvironment("XDG_RUNTIME_DIR", QFile::encodeName(notAFolder).toStdString());
    marlo::test::setEnvironment("TMPDIR", QFile::encodeName(notAFolder).toStdString());
    int waits = 0;
    app->setPatience([&waits](int) {
        ++waits;
        return false;
    });
    app->initialize(key, false);
    EXPECT_FALSE(app->isRunning());
    EXPECT_EQ(waits, 0) << "the later start waited on an instance without a mailbox";
}

// Two instances of one user with runtime folders of their own (two sessions)
// but one temporary folder each keep their own mailbox: a start in one
// session never lands in the other's window. The first is stopped, so a
// mailbox shared with the second would be read only by the second.
TEST_F(SingleInstanceTest, EachRuntimeFolderHasItsOwnInstance)
{
    const QString key = testKey();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcessEnvironment sessions[2] = {QProcessEnvironment::systemEnvironment(), QProcessEnvironment::systemEnvironment()};
    for (int i = 0; i < 2; ++i) {
        const QString runtime = scratch.filePath(QStringLiteral("runtime-%1").arg(i));
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        sessions[i].insert("XDG_RUNTIME_DIR", runtime);
    }
    Demo first(key, sessions[0]);
    ASSERT_TRUE(first.waitForLine("first instance"));
    Demo second(key, sessions[1]);
    ASSERT_TRUE(second.waitForLine("first instance")) << "the second session's instance took the first's mailbox";

    // A start of the first session while its instance is stopped: nothing
    // reads its message, so it soon runs on its own. A mailbox shared with
    // the second session would have been read there.
    ASSERT_EQ(::kill(static_cast<pid_t>(first.pid()), SIGSTOP), 0);
    QProcessEnvironment impatient = sessions[0];
    impatient.insert(QStringLiteral("MARLO_START_PATIENCE_MS"), QStringLiteral("2000"));
    Demo later(key, impatient, {QStringLiteral("first session")});
    const bool ranOnItsOwn = later.waitForLine("first instance");
    ::kill(static_cast<pid_t>(first.pid()), SIGCONT);
    EXPECT_TRUE(ranOnItsOwn);
    EXPECT_FALSE(second.waitForLine("message: first session", std::chrono::milliseconds(0)))
        << "a start of the first session landed in the second";

    // A start of the second session goes there.
    QProcess sender;
    sender.setProcessEnvironment(sessions[1]);
    sender.start(QStringLiteral(MARLO_SI_DEMO), {key, QStringLiteral("second session")});
    EXPECT_TRUE(second.waitForLine("message: second session"));
    ASSERT_TRUE(spinUntil([&] { return sender.state() == QProcess::NotRunning; }));
    EXPECT_EQ(sender.exitCode(), 0);
}

// This process plays an instance that holds the lock of key, with a mailbox
// once offered, that reads its mailbox only when told to.
class Holder {
public:
    explicit Holder(const QString& key)
        : mailbox(key)
        , m_lock(std::make_unique<Base::InstanceLock>(Base::Application::userKey(key)))
    {
    }
    bool holdsTheLock() const { return m_lock && m_lock->state() == Base::InstanceLock::State::Acquired; }
    void letTheLockGo() { m_lock.reset(); }
    void read()
    {
        if (const QString text = mailbox.take(); !text.isNull())
            texts << text;
    }

    Mailbox mailbox;
    QStringList texts;

private:
    std::unique_ptr<Base::InstanceLock> m_lock;
};

// What the holder does while a later start (this process's application
// object) waits on it: on the third moment the start waits it offers its
// mailbox, lets the lock go, or does neither for as long as the start is
// patient; the start gives up after its fourth moment.
enum class Move { OffersItsMailbox, LetsTheLockGo, Hangs };

struct HolderCase {
    const char* name;
    Move move;
    bool handsOver;
    int moments;
};

void PrintTo(const HolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ALaterStart : public SingleInstanceTest, public testing::WithParamInterface<HolderCase> {};

TEST_P(ALaterStart, WaitsForTheHolderOfTheLockOnlyAsLongAsItIsPatient)
{
    const QString key = testKey();
    Holder holder(key);
    ASSERT_TRUE(holder.holdsTheLock());
    int moments = 0;
    app->setPatience([&](int attempt) {
        ++moments;
        if (attempt == 2 && GetParam().move == Move::OffersItsMailbox) {
            EXPECT_TRUE(holder.mailbox.create());
        }
        if (attempt == 2 && GetParam().move == Move::LetsTheLockGo)
            holder.letTheLockGo();
        // A start that would not stop waiting gets out of the loop here.
        if (attempt == 50)
            holder.letTheLockGo();
        return attempt < 3;
    });
    app->initialize(key, false);
    EXPECT_EQ(moments, GetParam().moments);
    ASSERT_EQ(app->isRunning(), GetParam().handsOver);

    if (GetParam().handsOver) {
        // The holder reads what the start hands over while the start waits.
        app->setPatience([&](int) {
            holder.read();
            return true;
        });
        EXPECT_TRUE(app->sendMessage("handed over"));
        EXPECT_EQ(holder.texts, QStringList{"handed over"});
    } else {
        // The start runs as the first instance, and later starts come to it
        // even where the hanging holder keeps the lock.
        ASSERT_EQ(forward(key, {"later"}), 0);
        ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
        EXPECT_EQ(received, QStringList{"later"});
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, ALaterStart,
    testing::Values(HolderCase{"OffersItsMailbox", Move::OffersItsMailbox, true, 3},
        HolderCase{"LetsTheLockGo", Move::LetsTheLockGo, false, 3}, HolderCase{"Hangs", Move::Hangs, false, 4}),
    [](const testing::TestParamInfo<HolderCase>& info) { return std::string(info.param.name); });

// A holder that offered its mailbox and then stopped reading it (it hangs, or
// its event loop has ended): the start takes its message back and runs as the
// first instance, and later starts come to it.
TEST_F(SingleInstanceTest, AStartWhoseMessageIsNotReadRunsAsTheFirst)
{
    const QString key = testKey();
    Holder holder(key);
    ASSERT_TRUE(holder.mailbox.create());
    int moments = 0;
    app->setPatience([&](int attempt) {
        ++moments;
        return attempt < 3;
    });
    app->initialize(key, false);
    ASSERT_TRUE(app->isRunning());
    EXPECT_FALSE(app->sendMessage("unread"));
    EXPECT_EQ(moments, 4);
    EXPECT_FALSE(app->isRunning());
    EXPECT_EQ(holder.mailbox.read().at(0), '0') << "the unread message was left in the mailbox";

    ASSERT_EQ(forward(key, {"later"}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"later"});
}

// A holder that read the first part of a long message and then stopped: the
// start takes its unread part back and runs as the first instance.
TEST_F(SingleInstanceTest, AStartWhoseLaterPartIsNotReadRunsAsTheFirst)
{
    const QString key = testKey();
    Holder holder(key);
    ASSERT_TRUE(holder.mailbox.create());
    app->initialize(key, false);
    ASSERT_TRUE(app->isRunning());
    app->setPatience([&](int attempt) {
        if (holder.texts.isEmpty())
            holder.read();
        return attempt < 3;
    });
    EXPECT_FALSE(app->sendMessage(QString(1500, 'z')));
    EXPECT_EQ(holder.texts, QStringList{QString(1023, 'z')});
    EXPECT_FALSE(app->isRunning());
    EXPECT_EQ(holder.mailbox.read().at(0), '0') << "the unread part was left in the mailbox";
}

// A mailbox that is not ours alone: of ours but open to others, given to
// another user, or made by another user (played with setpriv, as root only);
// or ours alone but another key's, which an earlier instance's record may
// name once the id has gone to it.
enum class Foreign { OpenToOthers, GivenToAnotherUser, MadeByAnotherUser, AnotherKeys };

struct ForeignCase {
    const char* name;
    Foreign kind;
    // An instance holds the lock, so the start looks for its mailbox; else
    // the start is the first one.
    bool lockHeld;
};

void PrintTo(const ForeignCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr uid_t otherUser = 65534;

// The segment the record names, with a message in it that no start of ours
// wrote; read back at the end.
class ForeignMailbox {
public:
    // False with a reason when it cannot be played here.
    bool make(const QString& ownKey, Foreign kind, std::string& why)
    {
        if (kind == Foreign::MadeByAnotherUser) {
            if (::geteuid() != 0) {
                why = "another user is played only as root";
                return false;
            }
            const QByteArray nonce(16, '\x5a');
            const QByteArray mark = QCryptographicHash::hash(ownKey.toUtf8(), QCryptographicHash::Sha1) + nonce;
            QProcess maker;
            maker.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(otherUser),
                QStringLiteral("--regid=%1").arg(otherUser), QStringLiteral("--clear-groups"),
                QStringLiteral(MARLO_FOREIGN_SEGMENT), QString::number(Base::Mailbox::slotSize + Base::Mailbox::markSize),
                QString::fromLatin1(mark.toHex())});
            if (!maker.waitForFinished(30000) || maker.exitCode() != 0) {
                why = "setpriv could not run the other user's program: " + maker.readAllStandardError().toStdString();
                return false;
            }
            m_id = maker.readAllStandardOutput().trimmed().toInt();
            QFile record(Base::Mailbox::filePath(ownKey, QStringLiteral(".mailbox")));
            if (!record.open(QIODevice::WriteOnly) || record.write(QByteArray::number(m_id) + ' ' + nonce.toHex() + '\n') <= 0) {
                why = "cannot write the record";
                return false;
            }
            record.close();
            m_slot = static_cast<char*>(::shmat(m_id, nullptr, 0));
        } else if (kind == Foreign::AnotherKeys) {
            const QString otherKey = ownKey + QStringLiteral("-other");
            m_ours = Base::Mailbox::create(otherKey);
            if (!m_ours || !QFile::copy(Base::Mailbox::filePath(otherKey, QStringLiteral(".mailbox")),
                               Base::Mailbox::filePath(ownKey, QStringLiteral(".mailbox")))) {
                why = "no mailbox of another key";
                return false;
            }
            m_id = m_ours->id();
            m_slot = m_ours->slot();
        } else {
            m_ours = Base::Mailbox::create(ownKey);
            if (!m_ours) {
                why = "no mailbox";
                return false;
            }
            m_id = m_ours->id();
            shmid_ds info{};
            ::shmctl(m_id, IPC_STAT, &info);
            if (kind == Foreign::OpenToOthers)
                info.shm_perm.mode = 0666;
            else
                info.shm_perm.uid = otherUser;
            if (::shmctl(m_id, IPC_SET, &info) != 0) {
                why = "cannot change the segment";
                return false;
            }
            m_slot = m_ours->slot();
        }
        std::memcpy(m_slot, "1/x /home/a/private/secret.jpg", 31);
        return true;
    }
    ~ForeignMailbox()
    {
        if (!m_ours && m_id >= 0) {
            ::shmdt(m_slot);
            ::shmctl(m_id, IPC_RMID, nullptr);
        }
    }
    QByteArray slot() const { return QByteArray(m_slot, Base::Mailbox::slotSize); }

private:
    int m_id = -1;
    char* m_slot = nullptr;
    std::unique_ptr<Base::Mailbox> m_ours;
};

class AMailboxNotOursAlone : public SingleInstanceTest, public testing::WithParamInterface<ForeignCase> {};

// Such a mailbox is neither written by a start nor read: the start runs as
// the first instance with a mailbox of its own, where later starts go.
TEST_P(AMailboxNotOursAlone, IsNeitherWrittenNorRead)
{
    const QString key = testKey();
    std::optional<Holder> holder;
    if (GetParam().lockHeld) {
        holder.emplace(key);
        ASSERT_TRUE(holder->holdsTheLock());
    }
    ForeignMailbox foreign;
    std::string why;
    if (!foreign.make(Base::Application::userKey(key), GetParam().kind, why))
        GTEST_SKIP() << why;
    const QByteArray before = foreign.slot();

    app->setPatience([](int attempt) { return attempt < 2; });
    app->initialize(key, false);
    ASSERT_FALSE(app->isRunning()) << "the start took the mailbox for the running instance's";

    ASSERT_EQ(forward(key, {"later"}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"later"});
    EXPECT_EQ(foreign.slot(), before) << "the mailbox was read or written";
}

INSTANTIATE_TEST_SUITE_P(Mailboxes, AMailboxNotOursAlone,
    testing::Values(ForeignCase{"OpenToOthers", Foreign::OpenToOthers, true},
        ForeignCase{"GivenToAnotherUser", Foreign::GivenToAnotherUser, true},
        ForeignCase{"MadeByAnotherUser", Foreign::MadeByAnotherUser, true},
        ForeignCase{"AnotherKeys", Foreign::AnotherKeys, true},
        ForeignCase{"OpenToOthersBeforeTheFirstStart", Foreign::OpenToOthers, false},
        ForeignCase{"MadeByAnotherUserBeforeTheFirstStart", Foreign::MadeByAnotherUser, false}),
    [](const testing::TestParamInfo<ForeignCase>& info) { return std::string(info.param.name); });

// The mailbox holds one message: a start does not overwrite another start's
// that is still waiting there, but hands its own over after it.
TEST_F(SingleInstanceTest, AMessageWaitingInTheMailboxIsReadFirst)
{
    const QString key = testKey();
    Holder holder(key);
    ASSERT_TRUE(holder.mailbox.create());
    holder.mailbox.write(QByteArray("1waiting\0", 9));
    app->initialize(key, false);
    ASSERT_TRUE(app->isRunning());
    app->setPatience([&](int) {
        holder.read();
        return true;
    });
    EXPECT_TRUE(app->sendMessage("mine"));
    EXPECT_EQ(holder.texts, (QStringList{"waiting", "mine"}));
}

// Once the event loop has ended the first instance reads no more: it gives up
// the lock and the mailbox then, while the process may still run a while.
TEST_F(SingleInstanceTest, TheGuardIsGivenUpWhenTheEventLoopEnds)
{
    const QString key = testKey();
    app->initialize(key, false);
    ASSERT_TRUE(Mailbox(key).attached());
    EXPECT_EQ(Base::InstanceLock(Base::Application::userKey(key)).state(), Base::InstanceLock::State::HeldElsewhere);

    QTimer::singleShot(0, app, &QCoreApplication::quit);
    app->exec();
    EXPECT_EQ(Base::InstanceLock(Base::Application::userKey(key)).state(), Base::InstanceLock::State::Acquired);
    EXPECT_FALSE(Mailbox(key).attached());
}

TEST_F(SingleInstanceTest, OnlyLaterActivationsAreDockClicks)
{
    int clicks = 0;
    QObject::connect(app, &Base::Application::dockIconClicked, [&clicks] { ++clicks; });
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);

    QCoreApplication::sendEvent(app, &active);
    EXPECT_EQ(clicks, 0);
    QCoreApplication::sendEvent(app, &inactive);
    QCoreApplication::sendEvent(app, &active);
    QCoreApplication::sendEvent(app, &active);
    EXPECT_EQ(clicks, 2);
}

TEST(ApplicationTest, ArgumentListDecodesEveryEntry)
{
    char program[] = "/usr/bin/prog";
    char word[] = "caf\xc3\xa9";
    char* argv[] = {program, nullptr, word};
    int argc = 3;
    EXPECT_EQ(Base::Application::argumentList(argc, argv), (QStringList{"/usr/bin/prog", "", "café"}));
}

}  // namespace
