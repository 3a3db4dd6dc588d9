#include <feedback/Communication.h>
#include <feedback/Links.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <base/Platform.h>

#include "support/EnvironmentChange.h"
#include "support/EventPump.h"
#include "support/TestLinks.h"
#include "support/UrlRecorder.h"

using Feedback::Communication;

namespace {

const QString feedbackPage = QStringLiteral("https://feedback.vexo.test/?source=imagecompressor");

// Lets a stand-in that reads a FIFO go on: when told, or at the hang guard
// should the test's own thread be held up waiting for the stand-in.
class Releaser {
public:
    explicit Releaser(const QString& fifo)
        : m_fifo(QFile::encodeName(fifo)), m_thread([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              m_told.wait_for(lock, marlo::test::hangGuard, [this] { return m_release; });
              m_released = true;
              // Read and write: opening does not wait for the reader, and
              // the line waits in the FIFO until the reader comes.
              m_fd = ::open(m_fifo.constData(), O_RDWR);
              if (m_fd >= 0 && ::write(m_fd, "\n", 1) != 1)
                  m_released = false;
          })
    {
    }
    ~Releaser()
    {
        release();
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_told.notify_all();
    }
    bool released()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_released;
    }

private:
    QByteArray m_fifo;
    std::mutex m_mutex;
    std::condition_variable m_told;
    bool m_release = false;
    bool m_released = false;
    int m_fd = -1;
    std::thread m_thread;
};

// An xdg-open of our own, first in PATH: it keeps each argument it gets and
// ends as the test chose.
class MailFixture : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationName("FeedbackTests");
        QCoreApplication::setApplicationVersion("1.5.0.0280");
        Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
        ASSERT_TRUE(bin.isValid());
        path.emplace("PATH", QFile::encodeName(bin.path()).toStdString() + ":" + qgetenv("PATH").toStdString());
    }
    void TearDown() override
    {
        path.reset();
        Feedback::Links::reset(nullptr);
    }

    void installStub(int status) { installStub(QStringLiteral("exit %1").arg(status)); }
    // ending: the stand-in's last shell commands.
    void installStub(const QString& ending)
    {
        QFile stub(bin.filePath("xdg-open"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\000' \"$#\" \"$@\" >> '%1'\n%2\n")
                       .arg(log(), ending)
                       .toUtf8());
        stub.close();
        stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }

    // Once every mail program started has ended and been looked at.
    static bool settled()
    {
        return marlo::test::pumpUntil([] {
            return QCoreApplication::instance()
                ->findChildren<QProcess*>(QLatin1String(Communication::mailAgentStartName))
                .isEmpty();
        });
    }

    QString log() const { return bin.filePath("calls"); }

    // Each call: the argument count, then the arguments.
    QList<QStringList> calls() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> parts = file.readAll().split('\0');
        QList<QStringList> out;
        for (int i = 0; i + 1 < parts.size();) {
            const int count = parts[i].toInt();
            QStringList args;
            for (int k = 1; k <= count && i + k < parts.size(); ++k)
                args << QString::fromUtf8(parts[i + k]);
            out << args;
            i += count + 1;
        }
        return out;
    }

    static QString footer()
    {
        return "\n\nApplication Name: FeedbackTests\nApplication Version: 1.5.0.0280\nProgram Version: " +
               Base::Platform::buildPlatform() + "\nOperating System: " + Base::Platform::runPlatform();
    }

    QTemporaryDir bin;
    std::optional<marlo::test::EnvironmentVariable> path;
    marlo::test::UrlRecorder browser;
};

TEST_F(MailFixture, EachOperationHasItsSubjectAndTheFooterEndsTheBody)
{
    installStub(0);
    // One after another: each appends its call to the log.
    Communication::leaveFeedback();
    ASSERT_TRUE(settled());
    Communication::askQuestion("Where are my files?");
    ASSERT_TRUE(settled());
    Communication::reportProblem("Crash", "It stopped.");
    ASSERT_TRUE(settled());

    const auto got = calls();
    ASSERT_EQ(got.size(), 3);
    for (const auto& call : got)
        ASSERT_EQ(call.size(), 1);
    EXPECT_TRUE(got[0][0].startsWith("mailto:support@vexo.test?subject=Feedback&body=%0A%0AApplication%20Name%3A%20"))
        << got[0][0].toStdString();
    EXPECT_EQ(got[0][0], "mailto:support@vexo.test?subject=Feedback&body=" + QUrl::toPercentEncoding(footer()));
    EXPECT_EQ(got[1][0], "mailto:support@vexo.test?subject=Question&body=" +
                             QUrl::toPercentEncoding("Where are my files?" + footer()));
    EXPECT_EQ(got[2][0], "mailto:support@vexo.test?subject=%28Problem%29%20Crash&body=" +
                             QUrl::toPercentEncoding("It stopped." + footer()));
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(MailFixture, ShellCharactersReachTheMailProgramAsText)
{
    installStub(0);
    const QString marker = bin.filePath("ran");
    const QString text = QStringLiteral("say \"hi\" $HOME `touch %1` $(touch %1)\nnext line; touch %1").arg(marker);
    Communication::reportProblem(QStringLiteral("a\"b$c`d"), text);
    ASSERT_TRUE(settled());

    const auto got = calls();
    ASSERT_EQ(got.size(), 1);
    ASSERT_EQ(got[0].size(), 1);
    const QString url = got[0][0];
    const int bodyAt = url.indexOf("&body=");
    ASSERT_GT(bodyAt, 0);
    EXPECT_EQ(QUrl::fromPercentEncoding(url.mid(bodyAt + 6).toUtf8()), text + footer());
    EXPECT_EQ(QUrl::fromPercentEncoding(url.mid(0, bodyAt).section("subject=", 1).toUtf8()),
              QStringLiteral("(Problem) a\"b$c`d"));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(browser.opened.isEmpty());
}

// Each start decides on its own, once it has ended: the feedback page opens
// once for a mail program that could not start, ended with an error or was
// killed, and never for one that took the message.
struct Ending {
    const char* what;
    QString ending;  // empty: no xdg-open anywhere
    int starts;
    int pages;
};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.what;
}

class MailEndings : public MailFixture, public testing::WithParamInterface<Ending> {};

TEST_P(MailEndings, TheFeedbackPageOpensOnceForEachStartThatFailed)
{
    const Ending& c = GetParam();
    {
        std::optional<marlo::test::EnvironmentVariable> standInsOnly;
        if (c.ending.isEmpty())
            standInsOnly.emplace("PATH", QFile::encodeName(bin.path()).toStdString());
        else
            installStub(c.ending);
        for (int i = 0; i < c.starts; ++i)
            Communication::leaveFeedback("text");
    }
    ASSERT_TRUE(settled());
    EXPECT_EQ(calls().size(), c.ending.isEmpty() ? 0 : c.starts);
    QStringList pages;
    for (int i = 0; i < c.pages; ++i)
        pages << feedbackPage;
    EXPECT_EQ(browser.opened, pages);
}

INSTANTIATE_TEST_SUITE_P(Endings, MailEndings,
                         testing::Values(Ending{"taken", "exit 0", 1, 0}, Ending{"error", "exit 1", 1, 1},
                                         Ending{"killed", "kill -9 $$", 1, 1}, Ending{"not found", "", 1, 1},
                                         Ending{"three taken", "exit 0", 3, 0},
                                         Ending{"three errors", "exit 3", 3, 3},
                                         Ending{"three not found", "", 3, 3}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Where xdg-open runs the mail program itself, it ends only when the user
// closes that: meanwhile the window's thread goes on answering, and whether
// the feedback page opens is decided only at the end.
TEST_F(MailFixture, TheWindowAnswersWhileTheMailProgramIsOpen)
{
    const QString fifo = bin.filePath("release");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    installStub(QStringLiteral("read line < '%1'\nexit 1").arg(fifo));
    Releaser releaser(fifo);
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });

    Communication::leaveFeedback("text");
    ASSERT_TRUE(marlo::test::pumpUntil([&] { return answered && calls().size() == 1; }));
    EXPECT_FALSE(releaser.released()) << "the mail program was waited for";
    EXPECT_TRUE(browser.opened.isEmpty());

    releaser.release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(browser.opened, QStringList{feedbackPage});
}

}  // namespace
