// The update dialogs as they look on a real X screen, grabbed into
// <build>/screenshots for a person to look at.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/MaMessageBox.h>
#include <SoftwareUpdate/UpdateView.h>

#include "ModalBox.h"
#include "support/HangGuard.h"

using namespace SoftwareUpdate;

namespace {

// Shows the widget, waits until its window is exposed within hangGuardMs, and saves a grab of it
// under name; as an ASSERT in a void helper, a failed expose returns from this helper only.
void save(QWidget* widget, const QString& name)
{
    QDir().mkpath(MARLO_SCREENSHOTS);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget, marlo::test::hangGuardMs));
    // grab() paints at once; pending layout requests go first.
    QCoreApplication::sendPostedEvents();
    const QPixmap shot = widget->grab();
    EXPECT_FALSE(shot.isNull());
    // MARLO_SCREENSHOTS is a string literal, joined to "/" at compile time.
    EXPECT_TRUE(shot.save(QStringLiteral(MARLO_SCREENSHOTS "/") + name)) << name.toStdString();
}

// Two HTML release notes, one with a literal "<" in its text.
Patch offer()
{
    Patch patch;
    patch.version = "1.7.0.12";
    patch.minimumSystemVersion = "22.04";
    patch.descriptions = QStringList{"<b>Version 1.7</b><ul><li>HEIC output keeps the colour profile</li>"
                          "<li>Faster PDF compression of files < 10 MB</li></ul>",
                          "<b>Version 1.6</b><ul><li>Target size in per cent</li></ul>"};
    return patch;
}

// One note far longer than the notes may be: its beginning shows.
Patch longNoteOffer()
{
    Patch patch;
    patch.version = "1.7.0.12";
    QString note = "<b>Version 1.7</b> begins here<ul>";
    // Appends list items until the note reaches 72 * 1024 = 73728 UTF-16 characters.
    for (int i = 0; note.size() < 72 * 1024; ++i)
        note += QStringLiteral("<li>Fix number %1 of a long list &amp; more</li>").arg(i);
    patch.descriptions = QStringList{note + "</ul>"};
    return patch;
}

// A note of flags past the length: its end, scrolled to, shows whole flags
// before the ellipsis (the bound falls inside one).
Patch flagsNoteOffer()
{
    Patch patch;
    patch.version = "1.7.0.12";
    // Each repetition is two code points outside the BMP plus a space, 5 UTF-16 units, so the
    // 14000 repeats make 70000 units.
    patch.descriptions = QStringList{"<p>abcd " + QString::fromUtf8("\U0001F1EF\U0001F1F5 ").repeated(14000) + "</p>"};
    return patch;
}

TEST(UpdateScreens, OfferDialogOnLightAndDarkPalettes)
{
    // Saved so the application palette can be restored after both shades.
    const QPalette original = QApplication::palette();
    struct Shade {
        const char* name;
        QColor window;
        QColor text;
        QColor base;
    };
    for (const Shade& shade : {Shade{"light", QColor("#efefef"), Qt::black, Qt::white},
                               Shade{"dark", QColor("#2b2b2b"), QColor("#e0e0e0"),
                                     QColor("#1e1e1e")}}) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, shade.window);
        palette.setColor(QPalette::WindowText, shade.text);
        palette.setColor(QPalette::Text, shade.text);
        palette.setColor(QPalette::Base, shade.base);
        palette.setColor(QPalette::ButtonText, shade.text);
        // Buttons use the shade's window colour made 15% lighter.
        palette.setColor(QPalette::Button, shade.window.lighter(115));
        QApplication::setPalette(palette);
        // Three dialogs per shade, each named by kind and shade, e.g.
        // softwareupdate-offer-long-note-dark.png.
        for (const auto& [kind, patch] : {std::pair{"offer", offer()}, std::pair{"offer-long-note", longNoteOffer()},
                                          std::pair{"offer-flags-note-end", flagsNoteOffer()}}) {
            UpdateView view("Vexo Image Compressor", "1.5.0.0", patch);
            // Only the flags note is scrolled, to its bottom, so its grab shows the end; the
            // others show their beginning.
            if (QLatin1String(kind) == QLatin1String("offer-flags-note-end")) {
                // Laid out once shown.
                view.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, marlo::test::hangGuardMs));
                QCoreApplication::sendPostedEvents();
                QScrollBar* bar = view.findChild<QTextEdit*>(QStringLiteral("releaseNotes"))->verticalScrollBar();
                bar->setValue(bar->maximum());
            }
            save(&view, QStringLiteral("softwareupdate-%1-%2.png").arg(kind, shade.name));
        }
    }
    QApplication::setPalette(original);
}

TEST(UpdateScreens, ProgressStates)
{
    struct State {
        const char* file;
        std::function<void(DownloadView&)> operation;
    };
    const std::vector<State> states = {
        {"softwareupdate-progress-checking.png", [](DownloadView& v) { v.processCheckStarted(); }},
        {"softwareupdate-progress-downloading.png", [](DownloadView& v) { v.processDownloadProgress(0, 0); }},
        {"softwareupdate-progress-downloading-size.png",
         [](DownloadView& v) { v.processDownloadProgress(2097152, 19293798); }},
        {"softwareupdate-progress-extracting.png", [](DownloadView& v) { v.processExtractProgress(60); }},
        {"softwareupdate-progress-ready.png", [](DownloadView& v) { v.processExtractCompleted(); }},
        {"softwareupdate-progress-installing.png", [](DownloadView& v) { v.processInstallStarted(); }},
    };
    for (const auto& state : states) {
        // A fresh view per state, so each picture shows only what its own operation set.
        DownloadView view(true);
        state.operation(view);
        save(&view, state.file);
    }
}

TEST(UpdateScreens, MessageBoxes)
{
    struct Box {
        const char* file;
        QString text;
        QString informative;
        QString action;
    };
    const std::vector<Box> boxes = {
        {"softwareupdate-box-up-to-date.png", "You're up-to-date!",
         "Vexo Image Compressor 1.5.0.0 is currently the newest version available.", ""},
        {"softwareupdate-box-failure.png", "Can't automatically update application!",
         "Please download and install it manually from our site or contact us via support@vexo.test.\n\n"
         "error 1, code 500, http code Internal Server Error",
         "View Site"},
    };
    for (const auto& box : boxes) {
        // The timer catches the box, delivers posted events and grabs it to its file; with an
        // empty answer the box is closed with Escape unless a button's label is empty.
        auto shown = SoftwareUpdate::Test::answerNextBox("", [&](QMessageBox* shownBox) {
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(shownBox->grab().save(QStringLiteral(MARLO_SCREENSHOTS "/") + box.file));
        });
        // Created here because the callback saves into the folder directly, without save().
        QDir().mkpath(MARLO_SCREENSHOTS);
        MaMessageBox::showMessage(box.text, box.informative, box.action);
        // Checked right after showMessage returns, so the box must have been caught while
        // showMessage ran.
        EXPECT_TRUE(shown->shown);
    }
}

}  // namespace
