#include <feedback/Communication.h>
#include <feedback/Links.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <base/Platform.h>

#include "support/TestLinks.h"
#include "support/UrlRecorder.h"

using Feedback::Communication;

namespace {

// An xdg-open of our own, first in PATH: it keeps each argument it gets and
// exits with the status the test chose.
class MailFixture : public testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationName("FeedbackTests");
        QCoreApplication::setApplicationVersion("1.5.0.0280");
        Feedback::Links::reset(std::make_unique<marlo::test::TestLinks>());
        ASSERT_TRUE(bin.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + savedPath);
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        Feedback::Links::reset(nullptr);
    }

    void installStub(int status)
    {
        QFile stub(bin.filePath("xdg-open"));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write(QStringLiteral("#!/bin/sh\nprintf '%s\\000' \"$#\" \"$@\" >> '%1'\nexit %2\n")
                       .arg(log(), QString::number(status))
                       .toUtf8());
        stub.close();
        stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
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
    QByteArray savedPath;
    marlo::test::UrlRecorder browser;
};

TEST_F(MailFixture, EachOperationHasItsSubjectAndTheFooterEndsTheBody)
{
    installStub(0);
    Communication::leaveFeedback();
    Communication::askQuestion("Where are my files?");
    Communication::reportProblem("Crash", "It stopped.");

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

TEST_F(MailFixture, TheFeedbackPageOpensOnceWhenNoMailProgramTakesIt)
{
    installStub(1);
    Communication::leaveFeedback("text");
    EXPECT_EQ(calls().size(), 1);
    EXPECT_EQ(browser.opened, QStringList{"https://feedback.vexo.test/?source=imagecompressor"});

    // No xdg-open anywhere.
    browser.opened.clear();
    QFile::remove(bin.filePath("xdg-open"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8());
    Communication::askQuestion();
    qputenv("PATH", path);
    EXPECT_EQ(browser.opened, QStringList{"https://feedback.vexo.test/?source=imagecompressor"});
}

}  // namespace
