/*
 * Runs Base::Shell's application, script and command launchers against a copy of the argument
 * recorder. The copy sits in a folder whose name holds blanks, quotes, command substitutions and a
 * semicolon. Each test checks the arguments, output targets or exit statuses that come back. The
 * recorder writes to the file named by MARLO_ARGV_FILE and exits with MARLO_ARGV_STATUS when that
 * is set. SetUp also makes the root the working folder, so a stray file made by a shell taking a
 * name apart lands where expectNothingInjected looks for it.
 */
#include <base/Shell.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include "support/EnvironmentChange.h"

namespace {

using Base::Shell;

// Names a shell line would take apart or run.
const QString hostileFolder = QStringLiteral("dir with blanks 'single' \"double\" $(touch pwned) `touch pwned`; x");

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/shell";
        m_record = m_root + "/record";
        ASSERT_TRUE(QDir().mkpath(m_root + "/" + hostileFolder));
        m_recorder = m_root + "/" + hostileFolder + "/rec order";
        // MARLO_ARGV_RECORDER names the built recorder. Copying it gives a program path that holds
        // blanks and shell metacharacters.
        ASSERT_TRUE(QFile::copy(MARLO_ARGV_RECORDER, m_recorder));
        marlo::test::setEnvironment("MARLO_ARGV_FILE", QFile::encodeName(m_record).toStdString());
        // Cleared so the recorder exits with 0 unless a test sets a status.
        marlo::test::unsetEnvironment("MARLO_ARGV_STATUS");
        // Whatever runs does so here, where a stray "touch" would show.
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_root);
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // The recorded stdout and stderr targets followed by the arguments;
    // empty when nothing was recorded before the guard ran out.
    QStringList waitForRecord(int guardMs = 60000) const
    {
        const QDeadlineTimer guard(guardMs);
        // Polls every 10 ms. The recorder renames its record into place only once it is complete,
        // so once the file exists the whole record can be read.
        while (!QFile::exists(m_record) && !guard.hasExpired())
            QThread::msleep(10);
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Every field ends in a NUL, so split leaves one empty piece at the end, which removeLast
        // drops, e.g. "a\0b\0" gives a, b and an empty piece.
        QList<QByteArray> parts = file.readAll().split('\0');
        parts.removeLast();
        QStringList record;
        for (const QByteArray& part : parts)
            record << QString::fromUtf8(part);
        return record;
    }

    void expectNothingInjected() const
    {
        // Files named pwned* would come from a shell running the "touch pwned" fragments of a name
        // or argument in the working folder.
        const QStringList strays = QDir(m_root).entryList({"pwned*"}, QDir::AllEntries);
        EXPECT_TRUE(strays.isEmpty()) << strays.join(", ").toStdString();
    }

    QString m_root;
    QString m_record;
    QString m_recorder;
    QString m_previous;
};

TEST_F(ShellTest, ApplicationGetsItsArgumentsAsWritten)
{
    struct Case {
        QString arguments;
        QStringList argv;
    };
    // Expected splitting: blanks separate words, double quotes group words and are removed, a
    // tripled double quote yields one literal quote, and shell operators arrive as plain words.
    const Case cases[] = {
        {"", {}},
        {"--install --quiet", {"--install", "--quiet"}},
        {"\"" + m_root + "/a folder/file.zip\" --to=\"x y\"", {m_root + "/a folder/file.zip", "--to=x y"}},
        {"$(touch pwned) ; touch pwned2 | `id` > pwned3", {"$(touch", "pwned)", ";", "touch", "pwned2", "|", "`id`", ">", "pwned3"}},
        {"say \"\"\"quoted\"\"\"", {"say", "\"quoted\""}},
    };
    for (const Case& c : cases) {
        // Removed first so waitForRecord cannot return the previous case's record.
        QFile::remove(m_record);
        EXPECT_TRUE(Shell::runApplication(m_recorder, c.arguments, Shell::Default, true)) << c.arguments.toStdString();
        const QStringList record = waitForRecord();
        // The first two entries are the stdout and stderr targets, and the rest are the arguments.
        ASSERT_GE(record.size(), 2) << c.arguments.toStdString();
        EXPECT_EQ(record.mid(2), c.argv) << c.arguments.toStdString();
        // The program's output is discarded.
        EXPECT_EQ(record[0], "/dev/null");
        EXPECT_EQ(record[1], "/dev/null");
    }
    expectNothingInjected();
}

TEST_F(ShellTest, ResultsWithAndWithoutWaiting)
{
    // Waiting reports the exit status.
    marlo::test::setEnvironment("MARLO_ARGV_STATUS", "3");
    // When the call waits, the recorder's exit status of 3 makes it return false even though the
    // program ran.
    EXPECT_FALSE(Shell::runApplication(m_recorder, "a", Shell::User, true));
    EXPECT_EQ(waitForRecord().mid(2), QStringList{"a"});

    // Not waiting reports the start only.
    QFile::remove(m_record);
    // MARLO_ARGV_STATUS is still 3 here, yet the call returns true, because without waiting only
    // the start is reported.
    EXPECT_TRUE(Shell::runApplication(m_recorder, "b c", Shell::Default, false));
    EXPECT_EQ(waitForRecord().mid(2), (QStringList{"b", "c"}));

    const QString missing = m_root + "/no such program";
    // A missing program fails both with and without waiting.
    EXPECT_FALSE(Shell::runApplication(missing, "", Shell::Default, true));
    EXPECT_FALSE(Shell::runApplication(missing, "", Shell::Default, false));
}

TEST_F(ShellTest, AdminRunsNothing)
{
    EXPECT_FALSE(Shell::isAdmin());
    // In a process without admin rights, Admin mode runs nothing for any launcher, waiting or not.
    EXPECT_FALSE(Shell::runApplication(m_recorder, "x", Shell::Admin, true));
    EXPECT_FALSE(Shell::runApplication(m_recorder, "x", Shell::Admin, false));
    EXPECT_FALSE(Shell::runCommand("touch pwned", Shell::Admin, true));
    EXPECT_FALSE(Shell::runScript(m_root + "/any.sh", Shell::Admin, false));
    // Long enough for a started program to have written its record.
    EXPECT_TRUE(waitForRecord(300).isEmpty());
    expectNothingInjected();
}

TEST_F(ShellTest, ScriptPathStaysOneArgument)
{
    const QString script = m_root + "/" + hostileFolder + "/run me.sh";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes its own $0, which shows whether the path arrived as one argument. It then
    // exits with MARLO_ARGV_STATUS, or with 0 when that is unset.
    file.write("printf '%s' \"$0\" > \"$MARLO_ARGV_FILE\"\nexit \"${MARLO_ARGV_STATUS:-0}\"\n");
    file.close();

    EXPECT_TRUE(Shell::runScript(script, Shell::Default, true));
    QFile record(m_record);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The record must equal the full script path, blanks and metacharacters included.
    EXPECT_EQ(QString::fromUtf8(record.readAll()), script);
    record.close();

    marlo::test::setEnvironment("MARLO_ARGV_STATUS", "1");
    // An exit status of 1 from the script makes the waiting call return false.
    EXPECT_FALSE(Shell::runScript(script, Shell::Default, true));
    EXPECT_FALSE(Shell::runScript(m_root + "/missing.sh", Shell::Default, true));
    expectNothingInjected();
}

TEST_F(ShellTest, CommandIsAShellLine)
{
    // The line goes to a shell, so && and test work. "exit 7" and an unbalanced parenthesis both
    // give false.
    EXPECT_TRUE(Shell::runCommand("true && test 2 -gt 1", Shell::Default, true));
    EXPECT_FALSE(Shell::runCommand("exit 7", Shell::Default, true));
    EXPECT_FALSE(Shell::runCommand("(", Shell::Default, true));

    // The output is written aside and then moved into place, so waitForRecord never reads half a
    // file. The pipe and the redirection show that shell syntax is honoured.
    EXPECT_TRUE(Shell::runCommand("printf 'a b' | tr ' ' '_' > \"$MARLO_ARGV_FILE.w\" && mv \"$MARLO_ARGV_FILE.w\" \"$MARLO_ARGV_FILE\"", Shell::Default, false));
    waitForRecord();
    QFile record(m_record);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), "a_b");
}

}  // namespace
