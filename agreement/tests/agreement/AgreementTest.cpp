/*
 * Tests the agreement Manager's search order, validate's outcome for each way of leaving the
 * dialog, and version-keyed storage. It also tests how AgreementView loads text, its form and its
 * translations. The fixture clears the settings store and points the documentation root at a
 * temporary folder. DialogDriver polls for the modal dialog that validate's exec opens and acts on
 * it from inside that nested event loop.
 */
#include <agreement/AgreementView.h>
#include <agreement/Manager.h>

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "DocumentationRoot.h"
#include "support/LogCapture.h"

using Agreement::Manager;

namespace {

// Parent folders are created first so nested paths such as "<id>/eula.txt" can be written. The
// ASSERT only returns from this helper.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Acts on the modal dialog as soon as it is up; also ends a dialog nobody
// expected, so a wrong path fails instead of hanging.
class DialogDriver : public QObject {
public:
    explicit DialogDriver(std::function<void(QWidget*)> act)
        : m_act(std::move(act))
    {
        // The 20 ms polling runs inside the dialog's own event loop, because exec blocks the test
        // body.
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ++m_shown;
                // The text is captured before acting, since acting closes and destroys the dialog.
                m_text = dialog->findChild<QTextEdit*>("agreementText")->toPlainText();
                // Stopping before acting means the action runs once, even if another modal widget
                // appears later.
                m_timer.stop();
                m_act(dialog);
            }
        });
        m_timer.start();
    }
    int shown() const { return m_shown; }
    QString text() const { return m_text; }

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    int m_shown = 0;
    QString m_text;
};

// The names must match the object names AgreementView gives its buttons; a missing button
// dereferences null.
void clickButton(QWidget* dialog, const char* name)
{
    dialog->findChild<QPushButton*>(name)->click();
}

class AgreementTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The organisation and application names select the settings store that the Manager's
        // QSettings() opens. Clearing it removes any earlier acceptance.
        QCoreApplication::setOrganizationName("Marlo");
        QCoreApplication::setApplicationName("AgreementTests");
        QSettings().clear();
        ASSERT_TRUE(system.isValid());
        // Makes the "system" candidate folder a subfolder of this test's temporary directory.
        Agreement::detail::setDocumentationRoot(system.path());
        // The program's own folder is the build folder: a name of this
        // process keeps parallel tests apart.
        id = QStringLiteral("agreementtest-%1").arg(QCoreApplication::applicationPid());
        programFolder = QCoreApplication::applicationDirPath() + "/doc/" + id;
        systemFolder = system.path() + "/" + id;
    }

    void TearDown() override
    {
        // Releases the singleton so the next make creates a fresh Manager with its own id and
        // version.
        Manager::deleter();
        QDir(QCoreApplication::applicationDirPath() + "/doc/" + id).removeRecursively();
        // rmdir only removes an empty folder, so a doc folder holding other content stays.
        QDir(QCoreApplication::applicationDirPath() + "/doc").rmdir(".");
    }

    // Creates the singleton for this test's id and document "eula", then returns it.
    Manager* make(unsigned version = 1)
    {
        Manager::create(id, QStringLiteral("eula"), version);
        return Manager::instance();
    }

    QTemporaryDir system;
    QString id;
    QString programFolder;
    QString systemFolder;
};

TEST_F(AgreementTest, TheProgramsFolderComesBeforeTheSystemsAndTheTxtNameFirst)
{
    struct Case {
        const char* name;
        QStringList files;  // "p:" program folder, "s:" system folder; "/" at the end makes a folder
        QString expected;   // same prefixes; empty = none
    };
    const Case cases[] = {
        {"both names in the program folder", {"p:eula.txt", "p:eula"}, "p:eula.txt"},
        {"folders before names", {"p:eula", "s:eula.txt"}, "p:eula"},
        {"system folder alone", {"s:eula.txt"}, "s:eula.txt"},
        {"bare name in the system folder", {"s:eula"}, "s:eula"},
        {"a folder of that name counts", {"p:eula/", "s:eula.txt"}, "p:eula"},
        {"other names are not looked at", {"p:EULA.txt", "s:eula.md"}, ""},
        {"nothing at all", {}, ""},
    };
    // For example, "s:eula.txt" becomes systemFolder + "/eula.txt", and "p:eula/" becomes a folder
    // path ending in "/".
    auto resolve = [this](const QString& entry) {
        return (entry.startsWith("p:") ? programFolder : systemFolder) + "/" + entry.mid(2);
    };
    Manager* manager = make();
    for (const auto& c : cases) {
        // Both folders are emptied per case so files from the previous case cannot win the search.
        QDir(programFolder).removeRecursively();
        QDir(systemFolder).removeRecursively();
        for (const QString& file : c.files) {
            if (file.endsWith('/'))
                QDir().mkpath(resolve(file));
            else
                writeFile(resolve(file), "text");
        }
        // An empty expectation stays an empty QString, which matches findText's empty result when
        // nothing is found.
        const QString expected = c.expected.isEmpty() ? QString() : resolve(c.expected);
        // cleanPath removes the trailing "/" of folder entries and normalises the separator that
        // candidateFolders inserts.
        EXPECT_EQ(QDir::cleanPath(manager->findText()), QDir::cleanPath(expected)) << c.name;
    }
}

TEST_F(AgreementTest, WithoutATextTheRunGoesOnAndNothingIsStored)
{
    marlo::test::LogCapture capture;
    Manager* manager = make();
    QSignalSpy accepted(manager, &Manager::acceptedChanged);
    DialogDriver driver([](QWidget* dialog) { clickButton(dialog, "acceptButton"); });
    // With no file in either folder, validate must return true without the driver ever seeing a
    // dialog.
    EXPECT_TRUE(manager->validate());
    EXPECT_EQ(driver.shown(), 0);
    EXPECT_EQ(capture.count("Agreement not found"), 1u);
    EXPECT_FALSE(manager->isAccepted());
    EXPECT_FALSE(QSettings().contains("Agreement/eula_v1"));
    EXPECT_EQ(accepted.count(), 0);
}

TEST_F(AgreementTest, EachWayOfLeavingTheDialogCountsAsItShould)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        bool accepted;
    };
    const Case cases[] = {
        {"Accept", [](QWidget* d) { clickButton(d, "acceptButton"); }, true},
        {"Cancel", [](QWidget* d) { clickButton(d, "cancelButton"); }, false},
        {"closing the window", [](QWidget* d) { d->close(); }, false},
        {"Escape", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
    };
    writeFile(programFolder + "/eula.txt", "The terms.");
    for (const auto& c : cases) {
        // Settings are cleared and the Manager rebuilt per case, so an earlier Accept does not
        // skip the dialog.
        QSettings().clear();
        Manager::deleter();
        Manager* manager = make();
        QSignalSpy accepted(manager, &Manager::acceptedChanged);
        marlo::test::LogCapture capture;
        DialogDriver driver(c.act);

        EXPECT_EQ(manager->validate(), c.accepted) << c.name;
        EXPECT_EQ(driver.shown(), 1) << c.name;
        EXPECT_EQ(driver.text(), "The terms.") << c.name;
        EXPECT_EQ(QSettings().value("Agreement/eula_v1").toBool(), c.accepted) << c.name;
        // Checks that rejection writes no key at all, rather than storing false.
        EXPECT_EQ(QSettings().contains("Agreement/eula_v1"), c.accepted) << c.name;
        EXPECT_EQ(manager->isAccepted(), c.accepted) << c.name;
        EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(capture.count(c.accepted ? "Agreement accepted" : "Agreement rejected"), 1u) << c.name;
        // After validate returns, no modal dialog may be left open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
    }
}

TEST_F(AgreementTest, AnAcceptedVersionIsNotAskedAgainButANewVersionIs)
{
    writeFile(programFolder + "/eula.txt", "The terms.");
    // Pre-storing the v1 flag must make validate return at once, without showing the dialog or
    // writing any log record.
    QSettings().setValue("Agreement/eula_v1", true);
    marlo::test::LogCapture capture;
    {
        Manager* manager = make(1);
        DialogDriver driver([](QWidget* d) { clickButton(d, "cancelButton"); });
        EXPECT_TRUE(manager->validate());
        EXPECT_EQ(driver.shown(), 0);
        EXPECT_TRUE(capture.records().empty());
    }
    Manager::deleter();
    Manager* manager = make(2);
    EXPECT_EQ(manager->agreemeentKey(), "Agreement/eula_v2");
    EXPECT_FALSE(manager->isAccepted());
    DialogDriver driver([](QWidget* d) { clickButton(d, "acceptButton"); });
    EXPECT_TRUE(manager->validate());
    EXPECT_EQ(driver.shown(), 1);
    EXPECT_TRUE(QSettings().value("Agreement/eula_v2").toBool());
    // Accepting v2 leaves the v1 flag in place, because each version has its own key.
    EXPECT_TRUE(QSettings().value("Agreement/eula_v1").toBool());
}

TEST(AgreementViewText, TheFileIsShownUpToANulAsPlainTextOrHtml)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        QByteArray content;
        QString plain;
        bool rich;
    };
    // The explicit length 12 keeps the NUL and "after" in the byte array; the view must stop at
    // the NUL.
    const Case cases[] = {
        {"NUL cuts the text", QByteArray("before\0after", 12), "before", false},
        {"line ends read as text", "one\r\ntwo\r\n", "one\ntwo\n", false},
        {"UTF-8", "Gr\xc3\xb6\xc3\x9f" "e", QString::fromUtf8("Größe"), false},
        {"HTML as rich text", "<html><body><b>Bold</b> terms</body></html>", "Bold terms", true},
        {"prose with an ampersand stays plain", "Terms & conditions", "Terms & conditions", false},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath("eula.txt");
        writeFile(path, c.content);
        Agreement::AgreementView view(path);
        const auto* text = view.findChild<QTextEdit*>("agreementText");
        EXPECT_EQ(text->toPlainText(), c.plain) << c.name;
        // Either bold weight in the exported HTML counts as rich rendering; plain text has no bold
        // at all.
        EXPECT_EQ(text->toHtml().contains("font-weight:600") || text->toHtml().contains("font-weight:700"), c.rich)
            << c.name;
    }

    // A file that does not exist gives an empty text rather than an error.
    Agreement::AgreementView missing(folder.filePath("absent.txt"));
    EXPECT_EQ(missing.findChild<QTextEdit*>("agreementText")->toPlainText(), QString());
}

TEST(AgreementViewForm, TitleButtonsAndFlagsAreThoseOfTheForm)
{
    // An empty path is enough to build the form, since only its widgets are inspected.
    Agreement::AgreementView view(QString{});
    EXPECT_EQ(view.windowTitle(), "Agreement");
    EXPECT_EQ(view.size(), QSize(540, 420));
    EXPECT_EQ(view.minimumSize(), QSize(540, 300));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::CustomizeWindowHint));
    const auto* accept = view.findChild<QPushButton*>("acceptButton");
    const auto* cancel = view.findChild<QPushButton*>("cancelButton");
    const auto* text = view.findChild<QTextEdit*>("agreementText");
    ASSERT_TRUE(accept && cancel && text);
    EXPECT_EQ(accept->text(), "Accept");
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(accept->isDefault());
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->tabChangesFocus());
}

TEST(AgreementViewForm, EveryInterfaceLanguageHasTheThreeTexts)
{
    const char* languages[] = {"cs", "de", "en", "es", "fi", "fr", "hu", "it", "ja",
                               "ko", "nl", "pl", "pt", "ru", "sv", "tr", "zh", "zh_TW"};
    for (const char* language : languages) {
        QTranslator translator;
        // Each of the 18 catalogues must load from resources and translate all three source texts
        // in the "AgreementView" context.
        ASSERT_TRUE(translator.load(QStringLiteral(":/translation/Agreement_%1.qm").arg(language))) << language;
        for (const char* source : {"Agreement", "Cancel", "Accept"})
            EXPECT_FALSE(translator.translate("AgreementView", source).isEmpty()) << language << " " << source;
    }

    QTranslator german;
    ASSERT_TRUE(german.load(":/translation/Agreement_de.qm"));
    // The translator is installed before the view is built, because the button texts are set at
    // construction. It is removed afterwards so later tests see English.
    QCoreApplication::installTranslator(&german);
    Agreement::AgreementView view(QString{});
    EXPECT_EQ(view.findChild<QPushButton*>("cancelButton")->text(), "Abbrechen");
    QCoreApplication::removeTranslator(&german);
}

}  // namespace
