/*
 * Drives the widget file choosers and message boxes that the Dialog manager opens, answering each
 * modal widget from a polling timer while the manager's call blocks. The fixture builds a
 * temporary folder holding a real subfolder, a symbolic link to it and two empty PNG files. It
 * then recreates the manager with that folder as start and no stored settings, and focuses a
 * window of its own. The tests check start folders, the canonical folders remembered after
 * accepting, that cancelling changes nothing, message box buttons, texts and placement, and that
 * focus returns to the fixture's window after each dialog.
 */
#include "DialogFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <string_view>

#include "support/HangGuard.h"

namespace {

using Mvvm::Qml::Dialog;

// Runs the action on the modal dialog of the given class as soon as it is up.
template <class Widget>
void whenModal(std::function<void(Widget*)> action)
{
    // The timer has no parent and disposes of itself once it finds the dialog. It is started
    // before the blocking call, whose own event loop keeps it firing.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // Polls every 5 ms until the active modal widget is of the wanted class; modal widgets of
        // other classes are ignored.
        if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget())) {
            timer->stop();
            // deleteLater rather than delete, because the timer is still inside its own timeout
            // signal.
            timer->deleteLater();
            action(widget);
        }
    });
    timer->start();
}

class StandardDialogsTest : public marlo::test::DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // A folder reached through a link: remembered folders are canonical.
        QDir root(m_folder.path());
        ASSERT_TRUE(root.mkpath("real/sub"));
        // real/sub gives a folder to choose apart from real itself. The link points at real, so
        // remembered paths can be compared against its canonical form.
        ASSERT_TRUE(QFile::link(root.filePath("real"), root.filePath("link")));
        for (const char* name : {"one.png", "two.png"}) {
            QFile file(root.filePath(QStringLiteral("real/") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        m_real = QDir(root.filePath("real")).canonicalPath();
        m_link = root.filePath("link");
        // The manager is recreated after the settings are cleared, so it starts from the temporary
        // folder with nothing remembered.
        m_dialog.reset();
        QSettings().clear();
        m_dialog = Dialog::initialize(m_folder.path(), QString());

        // The test's own focused window, used to check that focus comes back after every dialog.
        m_focused.setGeometry(10, 10, 100, 100);
        m_focused.show();
        m_focused.requestActivate();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &m_focused; }, marlo::test::hangGuardMs));
    }

    // Waits, bounded by the hang guard, until the fixture's window has focus again.
    void expectFocusBack()
    {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == &m_focused; }, marlo::test::hangGuardMs));
    }

    QTemporaryDir m_folder;
    QString m_real;
    QString m_link;
    QWindow m_focused;
};

TEST_F(StandardDialogsTest, OpenChooserStartsInTheRememberedOrGivenFolder)
{
    struct Case {
        const char* name;
        bool singleSelect;
        QString directory;
        QStringList chosen;
    };
    // The third case passes an explicit folder under the link, which overrides the remembered one.
    // In every case the chooser is then moved to the link folder before files are chosen.
    const Case cases[] = {
        {"one file from the remembered folder", true, {}, {"one.png"}},
        {"several files from the remembered folder", false, {}, {"one.png", "two.png"}},
        {"explicit folder wins", true, "sub", {"one.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString remembered = m_dialog->openDialogDirectory();
        const QString start = c.directory.isEmpty() ? remembered : m_link + "/" + c.directory;
        QString startSeen, title;
        QFileDialog::FileMode mode{};
        whenModal<QFileDialog>([&](QFileDialog* chooser) {
            startSeen = chooser->directory().absolutePath();
            title = chooser->windowTitle();
            mode = chooser->fileMode();
            chooser->setDirectory(m_link);
            // Several files are selected as a space-separated list of quoted names.
            chooser->selectFile(c.chosen.size() == 1 ? c.chosen[0] : "\"" + c.chosen.join("\" \"") + "\"");
            static_cast<QDialog*>(chooser)->accept();
        });
        const QStringList files = m_dialog->showOpenDialog(c.singleSelect, "Images (*.png *.jpg)", start);
        EXPECT_EQ(startSeen, QDir(start).absolutePath());
        EXPECT_EQ(title, QCoreApplication::applicationName());
        EXPECT_EQ(mode, c.singleSelect ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
        ASSERT_EQ(files.size(), c.chosen.size());
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(QFileInfo(files[i]).fileName(), c.chosen[i]);
        // The files were picked through the link, yet the remembered open folder is the canonical
        // real path.
        EXPECT_EQ(m_dialog->openDialogDirectory(), m_real);
        expectFocusBack();
    }
}

TEST_F(StandardDialogsTest, CancelKeepsTheRememberedFolders)
{
    const QString open = m_dialog->openDialogDirectory();
    const QString save = m_dialog->saveDialogDirectory();
    const QString dir = m_dialog->dirDialogDirectory();
    // Each dialog call gets a fresh watcher that rejects the chooser.
    const auto cancel = [] { whenModal<QFileDialog>([](QFileDialog* chooser) { chooser->reject(); }); };
    cancel();
    EXPECT_TRUE(m_dialog->showOpenDialog(true, {}, m_link).isEmpty());
    expectFocusBack();
    cancel();
    EXPECT_TRUE(m_dialog->showOpenDialog(false).isEmpty());
    expectFocusBack();
    cancel();
    EXPECT_TRUE(m_dialog->showSaveDialog({}, m_link, {}, "new.png").isEmpty());
    expectFocusBack();
    cancel();
    EXPECT_TRUE(m_dialog->showDirectoryDialog(m_link).isEmpty());
    // Rejecting any of the four choosers leaves all remembered folders as they were.
    EXPECT_EQ(m_dialog->openDialogDirectory(), open);
    EXPECT_EQ(m_dialog->saveDialogDirectory(), save);
    EXPECT_EQ(m_dialog->dirDialogDirectory(), dir);
    expectFocusBack();
}

// A start folder that is gone (a new user's default, a removed folder) must
// not end up as a name typed into the chooser.
TEST_F(StandardDialogsTest, MissingStartFolderOpensItsNearestExistingFolder)
{
    const QString base = QDir(m_folder.path()).filePath("real");
    struct Case {
        const char* name;
        QString start;
        QString shown;
    };
    // A missing folder, however deep, opens at its nearest existing ancestor, and a file's path
    // opens at the folder holding it; an existing folder opens as given.
    const Case cases[] = {
        {"missing folder", base + "/Videos", base},
        {"missing folders below it", base + "/gone/deeper/still", base},
        {"a file where the folder was", base + "/one.png", base},
        {"existing folder", base + "/sub", base + "/sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* kind : {"open", "save", "folder"}) {
            SCOPED_TRACE(kind);
            // typed starts as a marker, so a name field that cannot be found shows up as a
            // mismatch.
            QString shown, typed = "unread";
            whenModal<QFileDialog>([&](QFileDialog* chooser) {
                shown = chooser->directory().absolutePath();
                if (auto* edit = chooser->findChild<QLineEdit*>("fileNameEdit"))
                    typed = edit->text();
                chooser->reject();
            });
            if (kind == std::string_view("open")) {
                m_dialog->showOpenDialog(true, {}, c.start);
                // The open chooser has no name typed, and the save chooser has only the proposed
                // name, not the last part of the missing path.
                EXPECT_EQ(typed.toStdString(), "");
            } else if (kind == std::string_view("save")) {
                m_dialog->showSaveDialog({}, c.start, {}, "new.png");
                EXPECT_EQ(typed.toStdString(), "new.png");
            } else {
                m_dialog->showDirectoryDialog(c.start);
            }
            EXPECT_EQ(QDir(shown).canonicalPath(), QDir(c.shown).canonicalPath());
        }
    }
}

TEST_F(StandardDialogsTest, SaveAndFolderChoosersRememberCanonicalFolders)
{
    QString proposed, title;
    whenModal<QFileDialog>([&](QFileDialog* chooser) {
        title = chooser->windowTitle();
        proposed = chooser->selectedFiles().value(0);
        static_cast<QDialog*>(chooser)->accept();
    });
    // A new file: its folder is what is remembered.
    const QString saved = m_dialog->showSaveDialog("Images (*.png)", m_link + "/sub", "Save as", "new.png");
    EXPECT_EQ(title, "Save as");
    EXPECT_EQ(QFileInfo(proposed).fileName(), "new.png");
    EXPECT_EQ(QFileInfo(saved).fileName(), "new.png");
    // The new file's folder, reached through the link, is remembered in canonical form.
    EXPECT_EQ(m_dialog->saveDialogDirectory(), m_real + "/sub");
    expectFocusBack();

    // Without a folder the remembered one is proposed.
    whenModal<QFileDialog>([&](QFileDialog* chooser) {
        proposed = chooser->directory().absolutePath();
        chooser->reject();
    });
    // With no arguments, the save chooser opens in the folder it just remembered.
    m_dialog->showSaveDialog();
    EXPECT_EQ(proposed, m_real + "/sub");
    expectFocusBack();

    QFileDialog::Options options;
    whenModal<QFileDialog>([&](QFileDialog* chooser) {
        options = chooser->options();
        title = chooser->windowTitle();
        chooser->setDirectory(m_link + "/sub");
        static_cast<QDialog*>(chooser)->accept();
    });
    // The folder chooser is moved to link/sub and accepted; it shows folders only and is titled
    // with the application name.
    EXPECT_FALSE(m_dialog->showDirectoryDialog(m_link).isEmpty());
    EXPECT_TRUE(options & QFileDialog::ShowDirsOnly);
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_EQ(m_dialog->dirDialogDirectory(), m_real + "/sub");
    expectFocusBack();

    // Remembered folders reach the settings with the manager.
    m_dialog.reset();
    // The manager was created with no suffix, so the plain keys are written when it is destroyed.
    EXPECT_EQ(QSettings().value("Dialog/saveDialogDirectory").toString(), m_real + "/sub");
    EXPECT_EQ(QSettings().value("Dialog/dirDialogDirectory").toString(), m_real + "/sub");
}

// Builds one button entry for showMessageDialog from its text and a Dialog button role.
QVariantMap button(const QString& text, int role)
{
    return {{"text", text}, {"role", role}};
}

TEST_F(StandardDialogsTest, MessageBoxAnswersTheIndexOfTheClickedButton)
{
    const QVariantList twoButtons{button("Keep", Dialog::AcceptButton), button("Discard", Dialog::RejectButton)};
    struct Case {
        const char* name;
        QVariantList buttons;
        int defaultIndex;
        int click;  // -1: the box's own button
        int expected;
        int defaultSeen;  // -1: none
    };
    // The result is the index of the clicked button in the given list, or -1 when there were no
    // buttons and the box's own was used. A default index outside the list sets no default, and an
    // entry that is not a map still counts as a button at its index.
    const Case cases[] = {
        {"second clicked", twoButtons, 1, 1, 1, 1},
        {"first clicked", twoButtons, 1, 0, 0, 1},
        {"default out of range", twoButtons, 5, 0, 0, -1},
        {"no buttons, own OK", {}, -1, -1, -1, -1},
        {"not a map is a nameless accept button", {QVariant(42)}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        QList<QMessageBox::ButtonRole> roles;
        // -2 differs from every expected value, so a watcher that never ran fails the check.
        int defaultSeen = -2;
        QString title;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            const QList<QAbstractButton*> buttons = box->buttons();
            for (QAbstractButton* b : buttons) {
                texts.append(b->text());
                roles.append(box->buttonRole(b));
            }
            defaultSeen = box->defaultButton() ? int(buttons.indexOf(box->defaultButton())) : -1;
            (c.click < 0 ? buttons.first() : buttons[c.click])->click();
        });
        EXPECT_EQ(m_dialog->showMessageDialog("Text", Dialog::QuestionIcon, {}, c.buttons, c.defaultIndex),
                  c.expected);
        EXPECT_EQ(defaultSeen, c.defaultSeen);
        EXPECT_EQ(title, QCoreApplication::applicationName());
        // Texts and roles are checked only for the two-button list, where the Accept and Reject
        // roles map to the box's AcceptRole and RejectRole.
        if (c.buttons == twoButtons) {
            EXPECT_EQ(texts, QStringList({"Keep", "Discard"}));
            EXPECT_EQ(roles, QList<QMessageBox::ButtonRole>({QMessageBox::AcceptRole, QMessageBox::RejectRole}));
        }
        expectFocusBack();
    }
}

TEST_F(StandardDialogsTest, MessageBoxTextsIconAndEscape)
{
    QPixmap red(12, 12);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(m_real + "/icon.png"));
    // both sets a 20x20 pixmap as well as the 12x12 file, while source sets only the file, so the
    // test can see that the pixmap wins.
    QObject both;
    both.setProperty("iconPixmap", QPixmap(20, 20));
    both.setProperty("iconSource", m_real + "/icon.png");
    QObject source;
    source.setProperty("iconSource", m_real + "/icon.png");

    for (QObject* extra : {&both, &source}) {
        QSize icon;
        QString informative, detailed, title;
        Qt::WindowFlags flags;
        QAbstractButton* escape = nullptr;
        QList<QAbstractButton*> buttons;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            icon = box->iconPixmap().size();
            informative = box->informativeText();
            detailed = box->detailedText();
            title = box->windowTitle();
            flags = box->windowFlags();
            buttons = box->buttons();
            escape = box->escapeButton();
            // Escape triggers the escape button instead of any button being clicked directly.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // The arguments after the buttons are no default, escape index 1, the informative text,
        // the detailed text and the object carrying the icon properties.
        const int result = m_dialog->showMessageDialog(
            "Text", Dialog::WarningIcon, "Caption",
            {button("Delete", Dialog::DestructiveButton), button("Cancel", Dialog::CriticalButton)}, -1, 1,
            "More", "Details", extra);
        EXPECT_EQ(icon, extra == &both ? QSize(20, 20) : QSize(12, 12));
        EXPECT_EQ(informative, "More");
        EXPECT_EQ(detailed, "Details");
        EXPECT_EQ(title, "Caption");
        EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint);
        ASSERT_EQ(buttons.size(), 3);  // two and the details toggle
        EXPECT_EQ(escape, buttons.value(1));
        // Escape answers with the escape button's index, 1.
        EXPECT_EQ(result, 1);
    }
}

TEST_F(StandardDialogsTest, MessageBoxIsCentredOverTheActiveWindow)
{
    // Away from the screen's centre, where Qt would put the box itself.
    QWidget active(nullptr, Qt::FramelessWindowHint);
    active.setGeometry(0, 0, 400, 300);
    active.show();
    QApplication::setActiveWindow(&active);
    QRect frame;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        frame = box->frameGeometry();
        box->buttons().first()->click();
    });
    m_dialog->showMessageDialog("Centred");
    // Centred by its size hint; the box grows a little when shown.
    EXPECT_LE(std::abs(frame.center().x() - 199), 100);
    EXPECT_LE(std::abs(frame.center().y() - 149), 40);
    // Clears the active window so it does not affect later tests.
    QApplication::setActiveWindow(nullptr);
}

}  // namespace
