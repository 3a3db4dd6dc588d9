/*
 * Tests the Linux autostart support: how a program path becomes the desktop entry's Exec command,
 * the exact bytes written to the entry file under the home folder's .config/autostart, and that
 * the change signal fires only when the enabled state really flips. The fixture fixes the
 * application name, which makes the entry's file name predictable, and counts each
 * autoStartEnabledChanged emission from the shared AutoStart instance in m_signals. The last test
 * reruns its own executable with one argument and an environment variable, and that child run
 * checks whether it counts as autostarted.
 */
#include <base/AutoStart.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using Base::AutoStart;
using Base::Linux::LinuxAutoStart;

class AutoStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The entry's file name follows the application name, so setting it first makes m_entry
        // equal to what LinuxAutoStart::entryPath() reports.
        QCoreApplication::setApplicationName("Vexo Test");
        m_entry = QDir::homePath() + "/.config/autostart/Vexo Test.desktop";
        // Each emission from the singleton raises m_signals, which the tests compare with the
        // number of real state changes, starting from 0 in each fixture.
        QObject::connect(AutoStart::instance(), &AutoStart::autoStartEnabledChanged, [this] { ++m_signals; });
    }

    QByteArray entry() const
    {
        QFile file(m_entry);
        // A missing or unreadable entry reads as an empty array, so tests compare contents without
        // checking existence first.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_entry;
    int m_signals = 0;
};

TEST_F(AutoStartTest, LaunchCommand)
{
    // Each pair is an executable path and its expected Exec line, for example "/opt/vexo/vexo-bin"
    // gives "/opt/vexo/vexo.sh --autostart" and "run-bin.x86" gives "run.sh". Inside quotes a '"',
    // '$' or backslash gets a backslash, and the file's string escapes then double every
    // backslash, so one backslash in the path ends as four. A tab becomes \t, and '%' is doubled
    // even without quotes.
    const std::pair<QString, QString> cases[] = {
        {"/opt/vexo/vexo-bin", "/opt/vexo/vexo.sh --autostart"},
        {"/opt/vexo/vexo", "/opt/vexo/vexo --autostart"},
        {"/opt/vexo/a-bin-b-bin", "/opt/vexo/a.sh-b.sh --autostart"},
        {"/opt/vexo/vexo-BIN", "/opt/vexo/vexo-BIN --autostart"},  // the swap is case-sensitive
        {"/opt/vexo.d/run-bin.x86", "/opt/vexo.d/run.sh --autostart"},
        {"/opt/a-bin/vexo", "/opt/a-bin/vexo --autostart"},  // only the program's own name
        // Paths the desktop would split or interpret are quoted, with the
        // string escapes of the file applied on top.
        {"/opt/my apps/vexo-bin", "\"/opt/my apps/vexo.sh\" --autostart"},
        {"/opt/it's/v", "\"/opt/it's/v\" --autostart"},
        {"/opt/a\"b/v", "\"/opt/a\\\\\"b/v\" --autostart"},
        {"/opt/$(x)/v", "\"/opt/\\\\$(x)/v\" --autostart"},
        {"/opt/back\\slash/v", "\"/opt/back\\\\\\\\slash/v\" --autostart"},
        {"/opt/tab\there/v", "\"/opt/tab\\there/v\" --autostart"},
        {"/opt/100%/v", "/opt/100%%/v --autostart"},
    };
    // Streaming the executable names the failing case in the output.
    for (const auto& [executable, command] : cases)
        EXPECT_EQ(LinuxAutoStart::launchCommand(executable), command) << executable.toStdString();
}

TEST_F(AutoStartTest, EntryBytes)
{
    // The expected Exec path is the test binary's folder plus its name without extension.
    const QString program = QCoreApplication::applicationDirPath() + "/" +
                            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // If the binary's path would be quoted or renamed, the plain expected line cannot be built, so
    // the test skips instead of failing.
    if (LinuxAutoStart::launchCommand(QCoreApplication::applicationFilePath()) != program + " --autostart")
        GTEST_SKIP() << "the build folder's path needs quoting: " << program.toStdString();

    EXPECT_TRUE(AutoStart::isAvailable());
    EXPECT_FALSE(AutoStart::isEnabled());
    AutoStart::setEnabled(true);
    EXPECT_TRUE(AutoStart::isEnabled());
    EXPECT_EQ(LinuxAutoStart::entryPath(), m_entry);
    // Four keys in fixed order, with no line ending after the last one.
    EXPECT_EQ(entry(), "[Desktop Entry]\nType=Application\nName=Vexo Test\nExec=" + program.toUtf8() +
                           " --autostart\nX-GNOME-Autostart-enabled=true");
}

TEST_F(AutoStartTest, SignalsOnlyRealChanges)
{
    AutoStart* object = AutoStart::instance();
    ASSERT_NE(object, nullptr);

    // Setting the Qt property counts as one real change, the same as setEnabled.
    object->setProperty("enabled", true);
    EXPECT_EQ(m_signals, 1);
    EXPECT_TRUE(object->property("enabled").toBool());

    // An existing entry is rewritten, silently.
    QFile stale(m_entry);
    // Junk overwrites the entry while the state is already enabled, so enabling again must rewrite
    // the file without a second signal.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("stale");
    stale.close();
    AutoStart::setEnabled(true);
    EXPECT_EQ(m_signals, 1);
    EXPECT_TRUE(entry().startsWith("[Desktop Entry]\n"));

    // Two disables produce one signal, because the second finds nothing to change, bringing the
    // total to 2.
    AutoStart::setEnabled(false);
    AutoStart::setEnabled(false);
    EXPECT_EQ(m_signals, 2);
    EXPECT_FALSE(QFileInfo::exists(m_entry));
    EXPECT_FALSE(object->property("enabled").toBool());
}

TEST_F(AutoStartTest, UnwritableFolderChangesNothing)
{
    // A file where the autostart folder should be.
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + "/.config"));
    // A plain file at the folder's path makes creating the autostart folder fail.
    QFile blocker(QDir::homePath() + "/.config/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    AutoStart::setEnabled(true);
    // A failed write leaves the state disabled and emits nothing.
    EXPECT_FALSE(AutoStart::isEnabled());
    EXPECT_EQ(m_signals, 0);
}

// Runs itself again with the arguments under test; the copy checks what it
// was started with.
TEST_F(AutoStartTest, AutostartArgumentInAnyCase)
{
    // The variable is set only in the child started below, as "1" or "0" for whether its argument
    // should count as autostart.
    const QByteArray expected = qgetenv("MARLO_AUTOSTARTED_EXPECTED");
    if (!expected.isEmpty()) {
        EXPECT_EQ(AutoStart::isAutoStarted(), expected == "1");
        EXPECT_EQ(AutoStart::instance()->property("autoStarted").toBool(), expected == "1");
        return;
    }
    EXPECT_FALSE(AutoStart::isAutoStarted());

    // Case is ignored, but the token must be exactly "--autostart": a "=value" suffix or a single
    // dash does not count.
    const std::pair<QString, bool> cases[] = {
        {"--AUTOSTART", true}, {"--autostart", true}, {"--AutoStart", true},
        {"--autostart=yes", false}, {"-autostart", false},
    };
    for (const auto& [argument, started] : cases) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MARLO_AUTOSTARTED_EXPECTED", started ? "1" : "0");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter limits the child to this one test, which is why its output must report
        // exactly "1 test" passed.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=AutoStartTest.AutostartArgumentInAnyCase", argument});
        // A hung child fails after two minutes instead of blocking the run.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << argument.toStdString() << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

}  // namespace
