// This process plays the first instance (or stays out of the way) while
// si-demo processes play the others. Each test runs in a process of its own
// and uses a key of its own.

#include <base/Application.h>

#include <chrono>
#include <cstring>

#include <QApplicationStateChangeEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QSharedMemory>

#include <gtest/gtest.h>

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

// Runs si-demo as a second instance and returns its exit code.
int forward(const QString& key, const QStringList& words)
{
    QProcess sender;
    sender.start(QStringLiteral(MARLO_SI_DEMO), QStringList{key} + words);
    if (!sender.waitForFinished(30000))
        return -1;
    return sender.exitStatus() == QProcess::NormalExit ? sender.exitCode() : -1;
}

// A running si-demo whose output lines are collected.
class Demo {
public:
    explicit Demo(const QString& key, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
        : m_key(key)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MARLO_SI_DEMO), {key});
    }
    ~Demo()
    {
        killHard();
        // A killed instance leaves its segment behind; the last one to detach
        // removes it.
        QSharedMemory(Base::Application::userKey(m_key)).attach();
    }

    bool waitForLine(const QString& line)
    {
        QDeadlineTimer guard(std::chrono::seconds(30));
        while (!m_lines.contains(line) && !guard.hasExpired()) {
            m_process.waitForReadyRead(100);
            while (m_process.canReadLine())
                m_lines << QString::fromUtf8(m_process.readLine()).chopped(1);
        }
        return m_lines.contains(line);
    }
    void killHard()
    {
        m_process.kill();  // SIGKILL: no destructor, no detach
        m_process.waitForFinished(30000);
    }
    const QStringList& lines() const { return m_lines; }

private:
    QString m_key;
    QProcess m_process;
    QStringList m_lines;
};

// Direct access to the mailbox of key, as another process of this user would
// have it; asPlainKey takes the segment named by the key as given.
class Mailbox {
public:
    explicit Mailbox(const QString& key, bool asPlainKey = false)
        : m_memory(asPlainKey ? key : Base::Application::userKey(key))
    {
        m_attached = m_memory.attach();
    }
    bool attached() const { return m_attached; }
    QByteArray read()
    {
        m_memory.lock();
        QByteArray copy(static_cast<const char*>(m_memory.constData()), m_memory.size());
        m_memory.unlock();
        return copy;
    }
    void write(const QByteArray& bytes)
    {
        m_memory.lock();
        std::memcpy(m_memory.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        m_memory.unlock();
    }

private:
    QSharedMemory m_memory;
    bool m_attached = false;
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

TEST_F(SingleInstanceTest, TwoSendsWithinOnePollDeliverTheLast)
{
    const QString key = testKey();
    app->initialize(key, false);
    // The poll needs this event loop, which does not turn while we wait for
    // the senders.
    ASSERT_EQ(forward(key, {"first"}), 0);
    ASSERT_EQ(forward(key, {"second", "words"}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    spinUntil([] { return false; }, std::chrono::milliseconds(1500));
    EXPECT_EQ(received, QStringList{"second words"});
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

TEST_F(SingleInstanceTest, LongMessageIsCutAtTheSegmentEnd)
{
    const QString key = testKey();
    app->initialize(key, false);
    ASSERT_EQ(forward(key, {QString(2000, 'y')}), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QString(1023, 'y')});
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
    first.killHard();

    // Hold the orphaned segment open (else it would vanish with our detach)
    // and leave a message in it that no one should read.
    Mailbox orphan(key);
    ASSERT_TRUE(orphan.attached());
    orphan.write(QByteArray("1stale\0", 7));

    Demo next(key);
    ASSERT_TRUE(next.waitForLine("first instance"));
    EXPECT_EQ(orphan.read().at(0), '0');
    ASSERT_EQ(forward(key, {"later"}), 0);
    ASSERT_TRUE(next.waitForLine("message: later"));
    EXPECT_FALSE(next.lines().contains("message: stale"));
}

// Segments are named in the temporary folder; where it cannot hold them no
// instance gets a mailbox, and none may then claim to be the running one.
TEST_F(SingleInstanceTest, AFirstInstanceWithoutAMailboxLetsLaterStartsRun)
{
    const QString key = testKey();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString notAFolder = scratch.filePath("temp-is-a-file");
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", notAFolder);

    Demo first(key, environment);
    ASSERT_TRUE(first.waitForLine("first instance"));
    Demo second(key, environment);
    EXPECT_TRUE(second.waitForLine("first instance")) << "the second start ended without running";
}

// The mailbox is the user's own: the segment named by the bare key, which
// another user's instance may hold, is not used.
TEST_F(SingleInstanceTest, TheMailboxIsKeyedPerUser)
{
    const QString key = testKey();
    Demo first(key);
    ASSERT_TRUE(first.waitForLine("first instance"));
    EXPECT_FALSE(Mailbox(key, true).attached());
    EXPECT_TRUE(Mailbox(key).attached());
    ASSERT_EQ(forward(key, {"mine"}), 0);
    ASSERT_TRUE(first.waitForLine("message: mine"));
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
