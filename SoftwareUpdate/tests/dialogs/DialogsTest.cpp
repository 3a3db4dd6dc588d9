// The offer dialog, the progress dialog and the message box on their own.

#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <gtest/gtest.h>

#include <SoftwareUpdate/DownloadView.h>
#include <SoftwareUpdate/MaMessageBox.h>
#include <SoftwareUpdate/UpdateView.h>

#include "ModalBox.h"
#include "support/HangGuard.h"

using namespace SoftwareUpdate;
using SoftwareUpdate::Test::answerNextBox;

namespace {

// Looks up a descendant by object name and type. When it is missing, a non-fatal failure carrying
// the name is recorded and null is returned, so the report names the absent child ahead of
// whatever the caller does with it.
template <class T>
T* child(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Every patch gets the same loopback manual address, because the install signal in the button test
// is expected to carry exactly that address back.
Patch patchOf(const QString& version, bool manual = false, const QStringList& notes = {},
              const QString& minimumSystem = {})
{
    Patch patch;
    patch.version = version;
    patch.manual = manual;
    patch.manualUrl = "https://127.0.0.1/download";
    patch.descriptions = notes;
    patch.minimumSystemVersion = minimumSystem;
    return patch;
}

// For each case a fresh view records every signal it emits as one line of text. The test clicks
// one button and expects exactly that case's line. The action button reads "Download Update" for a
// manual patch and "Install Update" otherwise, and its install signal passes the manual flag and
// the address on.
TEST(UpdateViewTest, ButtonsNameTheChoiceAndReportIt)
{
    struct Case {
        bool manual;
        const char* button;
        QString actionText;
        QString signal;
    };
    const std::vector<Case> cases = {
        {false, "actionButton", "Install Update", "install false https://127.0.0.1/download"},
        {true, "actionButton", "Download Update", "install true https://127.0.0.1/download"},
        {false, "skipButton", "Install Update", "skip"},
        {true, "laterButton", "Download Update", "later"},
    };
    // A new view and new connections for each case, so lines from an earlier click never show up
    // in a later case.
    for (const auto& c : cases) {
        UpdateView view("Vexo", "1.5.0.0", patchOf("1.6", c.manual));
        QStringList signalLines;
        QObject::connect(&view, &UpdateView::skipSelected, [&] { signalLines << "skip"; });
        QObject::connect(&view, &UpdateView::laterSelected, [&] { signalLines << "later"; });
        QObject::connect(&view, &UpdateView::installSelected, [&](bool manual, const QString& url) {
            signalLines << QStringLiteral("install %1 %2").arg(manual ? "true" : "false", url);
        });
        EXPECT_EQ(child<QPushButton>(&view, "actionButton")->text(), c.actionText);
        EXPECT_EQ(child<QPushButton>(&view, "skipButton")->text(), "Skip This Version");
        EXPECT_EQ(child<QPushButton>(&view, "laterButton")->text(), "Remind Me Later");
        // The action button is the default one, so Enter chooses it.
        EXPECT_TRUE(child<QPushButton>(&view, "actionButton")->isDefault());
        child<QPushButton>(&view, c.button)->click();
        // Exactly one line: a click emits one signal and no other.
        EXPECT_EQ(signalLines, QStringList{c.signal});
        // The view never closes itself.
        EXPECT_FALSE(view.isHidden() && view.result() != 0);
    }
}

TEST(UpdateViewTest, TextsShowShortVersionsAndTheApplicationName)
{
    struct Case {
        QString appVersion;
        QString patchVersion;
        QString description;
    };
    const std::vector<Case> cases = {
        {"1.5.0.0", "1.6.0.3", QString::fromUtf8("Vexo 1.6 is now available—you have 1.5. Would you like to download it now?")},
        {"1.5.2.100", "1.6.2.0", QString::fromUtf8("Vexo 1.6.2 is now available—you have 1.5.2. Would you like to download it now?")},
    };
    for (const auto& c : cases) {
        UpdateView view("Vexo", c.appVersion, patchOf(c.patchVersion));
        EXPECT_EQ(child<QLabel>(&view, "titleLabel")->text(), "A new version of Vexo is available!");
        EXPECT_EQ(child<QLabel>(&view, "descriptionLabel")->text(), c.description);
        EXPECT_EQ(view.windowTitle(), "Software Update");
        // The title and the release-notes heading share the same heavy font weight.
        EXPECT_EQ(child<QLabel>(&view, "titleLabel")->font().weight(), 75);
        EXPECT_EQ(child<QLabel>(&view, "releaseNotesLabel")->font().weight(), 75);
        EXPECT_TRUE(view.windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_EQ(view.autoUpdateBox()->text(), "Automatically download and install updates in the future");
        // The spacer under the checkbox adds 6 pixels of height and no width.
        EXPECT_EQ(view.autoUpdateBoxSpacer()->sizeHint(), QSize(0, 6));
    }
}

// The requirement banner takes its shades from the window colour of the application palette. With
// lightness 99 (of 255) the expected shades are dark, and from 100 on they are light, so the
// switch lies between the two. Without a requirement there is no banner, and with no notes either
// the source is empty.
TEST(UpdateViewTest, ReleaseNotesCarryTheRequirementBannerInThePaletteShade)
{
    // Each note and the banner are followed by this 12-pixel empty table, which keeps them apart.
    const QString spacer = "<table width=100% height=12><tr><td></td></tr></table>";
    // The banner markup is compared character for character, runs of twelve blanks included, so
    // its whitespace must match exactly.
    const QString twelve(12, ' ');
    // The point size comes from the description label of the view under test, so the expected
    // banner follows whatever font the platform gives.
    const auto banner = [&](int points, const QString& background, const QString& underline) {
        return "<table width=100% style=\"background-color: " + background + "; font-size: " + QString::number(points)
               + "pt\"; >" + twelve + "<tr>" + twelve
               + "<td style=\"padding-left: 19px; padding-top: 7px; padding-bottom: 7px; padding-right: 7px\">"
               + twelve + "Requires Ubuntu 22.04 or another compatible Linux" + twelve + "</td>" + twelve
               + "</table>" + twelve + "<table width=100% height=1 style=\"background-color: " + underline
               + ";\"><tr><td></td></tr></table>" + twelve + spacer;
    };
    struct Case {
        int lightness;
        QString requirement;
        QStringList notes;
        QString background;
        QString underline;
    };
    const std::vector<Case> cases = {
        {99, "22.04", {"<p>n1.7</p>", "<p>n1.6</p>"}, "#00040E", "#000F2B"},
        {100, "22.04", {"<p>n1.7</p>"}, "#fffbf1", "#fff0d4"},
        {100, "", {"<p>n1.7</p>", "<p>n1.6</p>"}, "", ""},
        {0, "", {}, "", ""},
    };
    // The palette is changed process-wide for each case and restored after the loop, so later
    // tests see the original colours.
    const QPalette original = QApplication::palette();
    for (const auto& c : cases) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, QColor::fromHsl(200, 40, c.lightness));
        QApplication::setPalette(palette);
        UpdateView view("Vexo", "1.5", patchOf("1.7", false, c.notes, c.requirement));
        const int points = child<QLabel>(&view, "descriptionLabel")->font().pointSize();
        QString expected = c.requirement.isEmpty() ? QString() : banner(points, c.background, c.underline);
        for (const QString& note : c.notes)
            expected += note + spacer;
        EXPECT_EQ(view.releaseNotesSource(), expected) << c.lightness;
        auto* notes = child<QTextEdit>(&view, "releaseNotes");
        // The text edit shows visible text exactly when the expected source is not empty. With no
        // requirement and no notes it stays blank.
        EXPECT_EQ(notes->toPlainText().trimmed().isEmpty(), expected.isEmpty());
        EXPECT_EQ(notes->document()->documentMargin(), 0);
        EXPECT_TRUE(notes->isReadOnly());
    }
    // Restores the palette changed inside the loop.
    QApplication::setPalette(original);
}

// Removes every whitespace character, so comparisons ignore how the text edit breaks lines and
// paragraphs.
QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// What the reader sees of a piece of HTML, blanks left out.
QString seenOf(const QString& html)
{
    // A standalone QTextDocument parses the markup, and toPlainText then leaves only the readable
    // text.
    QTextDocument document;
    document.setHtml(html);
    return withoutBlanks(document.toPlainText());
}

// However many versions an appcast lists, the notes given to the text edit
// stay within their bounds: the newest versions' notes, the one that reaches
// past them cut short within it, then an ellipsis. The length counts what
// the reader sees; markup costs nothing of it, so a note that begins with a
// long comment or tag still shows its text. The cut keeps whole characters
// as a person sees them (a flag, a letter with its accent, an emoji
// sequence), whole entities and tags, and ends outside markup.
TEST(UpdateViewTest, ReleaseNotesOfManyVersionsStayWithinTheirBounds)
{
    const QString spacer = "<table width=100% height=12><tr><td></td></tr></table>";
    const QString ellipsis = QString::fromUtf8("\u2026");
    const QString more = "<p>" + ellipsis + "</p>";
    // Note i reads "<p>ni " followed by length letters x. The reader sees "ni " and the letters,
    // while "<p>" and "</p>" cost nothing of the bound.
    const auto notesOf = [](int versions, int length) {
        QStringList notes;
        for (int i = 0; i < versions; ++i)
            notes << QStringLiteral("<p>n%1 %2</p>").arg(i).arg(QString(length, 'x'));
        return notes;
    };
    // The bound on seen characters across all notes shown.
    const int max = UpdateView::maxReleaseNotesLength;
    const int half = max / 2;
    // The bound falls inside what follows the filler.
    const auto across = [max](int before, const QString& inside) {
        return QStringList{QString(max - before, 'a') + inside + "tail"};
    };
    const QStringList longNotes = notesOf(3, half);
    // A comment and a tag each longer than the bound. They hold a '>' inside quotes or inside the
    // comment, so only a scan that knows where markup really ends shows the text after them.
    const QString longComment = "<!--" + QString(max, '-') + " a>b -->";
    const QString longTag = "<p title=\"" + QString(max, 't') + " >\">";
    struct Case {
        const char* what;
        QStringList notes;
        int whole;  // notes shown whole
        int cut;    // characters shown of the next one; -1: none
    };
    // Worked cut lengths, counted in source characters. With "one note past the length", "<p>n0 "
    // plus max-3 letters gives max seen, so cut = 3+max. With "long notes", the first note shows
    // 3+half, and the second gets "<p>" plus the max-(3+half) left. With "flags", max-6 letters
    // plus the first flag's four units end at max-2, and the second flag would pass the bound. A
    // tag or comment at the bound is kept whole, and six blanks count as one seen character.
    const std::vector<Case> cases = {
        {"two versions", notesOf(2, 100), 2, -1},
        {"as many as are shown", notesOf(UpdateView::maxReleaseNotes, 100), UpdateView::maxReleaseNotes, -1},
        {"five thousand versions", notesOf(5000, 100), UpdateView::maxReleaseNotes, -1},
        // "<p>n0 " and half the length shown, then as much of "<p>n1 ...".
        {"long notes", longNotes, 1, 3 + max - (3 + half)},
        {"one note past the length", notesOf(1, max), 0, 3 + max},
        {"one note of 72 KB", notesOf(1, 72 * 1024), 0, 3 + max},
        {"a surrogate pair", across(1, QString::fromUtf8("\U0001F600")), 0, max - 1},
        // Flags pair their letters from the first on: the cut falls after the first flag.
        {"flags", across(6, QString::fromUtf8("\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5")), 0, max - 2},
        {"a letter and its accent", across(1, QString::fromUtf8("e\u0301")), 0, max - 1},
        {"a family", across(5, QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467")), 0, max - 5},
        {"a thumb and its skin tone", across(2, QString::fromUtf8("\U0001F44D\U0001F3FD")), 0, max - 2},
        {"a tag at the bound", across(0, "<br>"), 0, max + 4},
        {"a tag shows nothing", across(2, "<br>"), 0, max - 2 + 4 + 2},
        {"an entity past the bound", across(0, "&amp;"), 0, max},
        {"an entity shows one character", across(1, "&amp;"), 0, max - 1 + 5},
        {"a quoted '>' in a tag", across(0, "<a title='>'>"), 0, max + 13},
        {"a comment", across(0, "<!-- a>b -->"), 0, max + 12},
        {"a lone '<' and '&'", across(3, " < & b"), 0, max - 3 + 3},
        {"blanks show as one", across(1, "      b"), 0, max - 1 + 6},
        {"a long comment and a short text", {longComment + "<p>short</p>"}, 1, -1},
        {"a long tag and a short text", {longTag + "short</p>"}, 1, -1},
        {"two such notes", {longComment + "<p>first</p>", longTag + "second</p>"}, 2, -1},
        {"a long comment and a long text", {longComment + "<p>" + QString(max + 1, 'x')}, 0,
         int(longComment.size()) + 3 + max},
        {"a long tag and a long text", {longTag + QString(max + 1, 'x')}, 0, int(longTag.size()) + max},
        {"a long style", {"<head><style>p { color: red; }" + QString(max, ' ') + "</style></head><p>short</p>"}, 1, -1},
        {"a long script", {"<script>if (a > b) c = '" + QString(max, 's') + "';</script>short"}, 1, -1},
        {"a long title and declarations",
         {"<!DOCTYPE html><?xml version=\"1.0\"?><![CDATA[" + QString(max, 'd') + "]]><title>" + QString(max, 't') +
          "</title>short"},
         1, -1},
        // Markup never closed would hide the notes after it.
        {"a long style never closed", {"<p>short</p><style>" + QString(max + 1, 's'), "<p>next</p>"}, 2, -1},
        {"a comment never closed", {"<p>short</p><!--" + QString(max + 1, '-'), "<p>next</p>"}, 2, -1},
        {"a tag never closed", {"<p>short</p><a title='" + QString(max + 1, '-'), "<p>next</p>"}, 2, -1},
        // The text edit builds each tag; past their bound the note is cut.
        {"many tags", {QString("<b>x</b>").repeated(UpdateView::maxReleaseNotesTags)}, 0,
         UpdateView::maxReleaseNotesTags / 2 * 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateView view("Vexo", "1.5", patchOf("1.7", false, c.notes));
        // Notes never closed are taken up to their markup.
        const auto closed = [](const QString& note) {
            // indexOf gives -1 for an opening that is absent, so the largest value is the
            // never-closed opening that is present. Only the cases starting with "<p>short</p>"
            // are trimmed to the text before it.
            const int open = std::max({note.indexOf("<style>"), note.indexOf("<!--"), note.indexOf("<a ")});
            return note.startsWith("<p>short</p>") && open > 0 ? note.left(open) : note;
        };
        QString expected;
        // Notes shown whole each take a spacer.
        for (int i = 0; i < c.whole; ++i)
            expected += closed(c.notes.at(i)) + spacer;
        // A cut note ends in a bare ellipsis with no spacer. Otherwise, if notes were left out, an
        // ellipsis paragraph follows: with 5000 versions, maxReleaseNotes notes and then
        // "<p>…</p>".
        if (c.cut >= 0)
            expected += c.notes.at(c.whole).left(c.cut) + ellipsis;
        else if (c.whole < c.notes.size())
            expected += more;
        // A '<' that begins no tag reaches the text edit as an entity.
        expected.replace(" < ", " &lt; ");
        const QString source = view.releaseNotesSource();
        // The sizes are compared first, and equality is checked with only the last 24 characters
        // printed. This keeps a failure with the 72 KB note readable.
        EXPECT_EQ(source.size(), expected.size());
        EXPECT_TRUE(source == expected) << "ends in " << qPrintable(source.right(24)) << ", not "
                                        << qPrintable(expected.right(24));
        // The reader sees the newest note from its start, and no more than
        // the bound and an ellipsis.
        const QString shown = withoutBlanks(child<QTextEdit>(&view, "releaseNotes")->toPlainText());
        // The first four seen characters match the newest note's own, so a long comment or tag at
        // its start has not swallowed its text.
        EXPECT_EQ(shown.left(4).toStdString(), seenOf(c.notes.at(0)).left(4).toStdString());
        // The bound plus one character for the ellipsis.
        EXPECT_LE(shown.size(), max + 1);
    }
}

// A '<' that begins no markup is text to the cut, and the view shows it and
// what follows it, in a note cut short as in a whole one.
TEST(UpdateViewTest, ALoneLessThanShowsWithTheTextAfterIt)
{
    const int max = UpdateView::maxReleaseNotesLength;
    const struct {
        const char* what;
        QStringList notes;
        QStringList shown;
    } cases[] = {
        {"a size", {"Faster on files < 10 MB, fixes crashes"}, {"Faster on files < 10 MB, fixes crashes"}},
        {"among tags", {"<p><b>Fixed</b> 1<2 and 3 <=4, then <3 more</p>"}, {"Fixed 1<2 and 3 <=4, then <3 more"}},
        {"at the end, then the next note", {"<p>Ends in <</p>", "<p>Next note</p>"}, {"Ends in <", "Next note"}},
        {"before a comment", {"x < y <!-- not shown --> z"}, {"x < y z"}},
        {"in a note cut short", {"a < b " + QString(max, 'x')}, {"a < b xxx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateView view("Vexo", "1.5", patchOf("1.7", false, c.notes));
        // simplified() collapses line and paragraph breaks to single blanks, so "contains" matches
        // text that spans notes or paragraphs.
        const QString shown = child<QTextEdit>(&view, "releaseNotes")->toPlainText().simplified();
        for (const QString& text : c.shown)
            EXPECT_TRUE(shown.contains(text)) << "\"" << text.toStdString() << "\" not in \"" << shown.toStdString()
                                              << "\"";
    }
}

// What the progress dialog shows at one moment, compared field by field against each case.
struct Visible {
    QString title;
    int bar;
    bool sizeLine;
    bool cancel;
    bool cancelEnabled;
    bool action;
};

// Buttons and the size line are checked with isHidden rather than isVisible. The view is never
// shown here, so isVisible would be false for every child, while isHidden reflects only what the
// view hid itself.
Visible visibleOf(DownloadView& view)
{
    return {child<QLabel>(&view, "titleLabel")->text(), child<QProgressBar>(&view, "progressBar")->value(),
            !child<QLabel>(&view, "progressLabel")->isHidden(), !child<QPushButton>(&view, "cancelButton")->isHidden(),
            child<QPushButton>(&view, "cancelButton")->isEnabled(), !child<QPushButton>(&view, "actionButton")->isHidden()};
}

TEST(DownloadViewTest, EachStateSetsTitleBarAndButtons)
{
    struct Case {
        const char* name;
        std::function<void(DownloadView&)> operation;
        bool cancelable;
        Visible expected;
    };
    // Download 1 of 3 gives bar 33, the quotient truncated. A total of 0 means an unknown size:
    // bar 0 and no size line. The ready state hides cancel even when cancelable, and installing
    // disables it. A late download-completed leaves the ready state as it was, while new extract
    // progress returns the view to "Extracting...".
    const std::vector<Case> cases = {
        {"check", [](DownloadView& v) { v.processCheckStarted(); }, true,
         {"Checking for update...", 100, false, true, true, false}},
        {"check, no cancel", [](DownloadView& v) { v.processCheckStarted(); }, false,
         {"Checking for update...", 100, false, false, true, false}},
        {"download 1 of 3", [](DownloadView& v) { v.processDownloadProgress(1, 3); }, true,
         {"Downloading update...", 33, true, true, true, false}},
        {"download of unknown size", [](DownloadView& v) { v.processDownloadProgress(5, 0); }, true,
         {"Downloading update...", 0, false, true, true, false}},
        {"download, no cancel", [](DownloadView& v) { v.processDownloadProgress(0, 0); }, false,
         {"Downloading update...", 0, false, false, true, false}},
        {"extract", [](DownloadView& v) { v.processExtractProgress(33); }, true, {"Extracting...", 33, false, true, true, false}},
        {"ready", [](DownloadView& v) { v.processExtractCompleted(); }, true, {"Ready to Install", 100, false, false, true, true}},
        {"ready, no cancel", [](DownloadView& v) { v.processExtractCompleted(); }, false,
         {"Ready to Install", 100, false, false, true, true}},
        {"installing", [](DownloadView& v) { v.processInstallStarted(); }, true, {"Installing...", 100, false, true, false, false}},
        {"installing, no cancel", [](DownloadView& v) { v.processInstallStarted(); }, false,
         {"Installing...", 100, false, false, false, false}},
        {"ready then download completed",
         [](DownloadView& v) {
             v.processExtractCompleted();
             v.processDownloadCompleted();
         },
         true, {"Ready to Install", 100, false, false, true, true}},
        {"ready then extracting again",
         [](DownloadView& v) {
             v.processExtractCompleted();
             v.processExtractProgress(10);
         },
         true, {"Extracting...", 10, false, true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor flag decides whether the cancel button can appear at all.
        DownloadView view(c.cancelable);
        c.operation(view);
        const Visible seen = visibleOf(view);
        EXPECT_EQ(seen.title, c.expected.title);
        EXPECT_EQ(seen.bar, c.expected.bar);
        EXPECT_EQ(seen.sizeLine, c.expected.sizeLine);
        EXPECT_EQ(seen.cancel, c.expected.cancel);
        EXPECT_EQ(seen.cancelEnabled, c.expected.cancelEnabled);
        EXPECT_EQ(seen.action, c.expected.action);
        // The dialog has a fixed width of 420 in every state.
        EXPECT_EQ(view.width(), 420);
        EXPECT_FALSE(view.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_FALSE(child<QProgressBar>(&view, "progressBar")->isTextVisible());
    }
}

TEST(DownloadViewTest, TheSizeLineCountsInMegabytesAtMost)
{
    struct Case {
        qint64 received;
        qint64 total;
        QString line;
        int bar;
    };
    // Sizes under 1024 bytes show as "b" and under a mebibyte as "kB". Larger ones always show as
    // MB, even 5 GiB as 5120 MB. 19293798 / 1048576 ≈ 18.4 shows one decimal, and whole values
    // show none. The bar truncates: 2097152·100/19293798 ≈ 10.9 gives 10. Totals beyond 2³¹ still
    // give 0 and 100.
    const std::vector<Case> cases = {
        {2097152, 19293798, "2 MB of 18.4 MB", 10},
        {512, 1000, "512 b of 1000 b", 51},
        {2048, 5LL * 1024 * 1024 * 1024, "2 kB of 5120 MB", 0},
        {3LL * 1024 * 1024 * 1024, 3LL * 1024 * 1024 * 1024, "3072 MB of 3072 MB", 100},
    };
    // The C locale fixes '.' as the decimal point whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    for (const auto& c : cases) {
        DownloadView view(true);
        view.processDownloadProgress(c.received, c.total);
        EXPECT_EQ(child<QLabel>(&view, "progressLabel")->text(), c.line);
        EXPECT_EQ(child<QProgressBar>(&view, "progressBar")->value(), c.bar);
    }
}

TEST(DownloadViewTest, EscapeAsksToCancelUntilAButtonWasPressed)
{
    DownloadView view(true);
    QSignalSpy cancels(&view, &DownloadView::cancelSelected);
    QSignalSpy installs(&view, &DownloadView::installSelected);
    view.processExtractCompleted();
    view.show();
    // The wait is bounded by the hang guard, so a window that never appears fails the test instead
    // of stalling it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, marlo::test::hangGuardMs));

    // Before any button is pressed, Escape only asks to cancel: each press emits cancelSelected
    // once and the view stays open.
    QTest::keyClick(&view, Qt::Key_Escape);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 2);
    EXPECT_TRUE(view.isVisible());

    // After Install is pressed, neither Escape nor close() asks to cancel, and close() leaves the
    // view visible.
    child<QPushButton>(&view, "actionButton")->click();
    EXPECT_EQ(installs.count(), 1);
    QTest::keyClick(&view, Qt::Key_Escape);
    view.close();
    EXPECT_EQ(cancels.count(), 2);
    EXPECT_TRUE(view.isVisible());

    // Shown again: Escape asks again.
    view.hide();
    // Showing the view again restores the Escape behaviour.
    view.show();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 3);

    view.processCheckStarted();
    // After the cancel button is clicked, Escape asks nothing more.
    child<QPushButton>(&view, "cancelButton")->click();
    EXPECT_EQ(cancels.count(), 4);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 4);
}

TEST(DialogTranslationsTest, EveryContextOfTheDialogsIsTranslated)
{
    QTranslator german;
    // The compiled German catalogue comes from the Qt resources. If it fails to load, the test
    // stops, since every check below needs it.
    ASSERT_TRUE(german.load(":/translation/SoftwareUpdate_de.qm"));
    QCoreApplication::installTranslator(&german);
    {
        UpdateView view("Vexo", "1.5", patchOf("1.6", true));
        DownloadView progress(true);
        progress.processCheckStarted();
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Softwareaktualisierung"));
        EXPECT_EQ(child<QPushButton>(&view, "skipButton")->text(), QString::fromUtf8("Diese Version überspringen"));
        EXPECT_EQ(child<QLabel>(&view, "titleLabel")->text(), "Eine neue Version von Vexo ist verfügbar!");
        EXPECT_EQ(child<QPushButton>(&view, "actionButton")->text(), "Update herunterladen");
        EXPECT_EQ(child<QLabel>(&progress, "titleLabel")->text(), "Suche nach Updates...");
        EXPECT_EQ(child<QPushButton>(&progress, "cancelButton")->text(), "Abbrechen");
    }
    // Removing the translator lets later tests see the English texts again.
    QCoreApplication::removeTranslator(&german);
}

TEST(MaMessageBoxTest, ReturnsTheIndexOfThePressedButton)
{
    struct Case {
        QString actionTitle;
        QString answer;  // empty: Escape
        QStringList buttons;
        int result;
    };
    // With only "OK", Escape also gives 0. With an action button, that button is index 0 and
    // "Close" is index 1, and Escape gives the index of "Close".
    const std::vector<Case> cases = {
        {"", "OK", {"OK"}, 0},
        {"", "", {"OK"}, 0},
        {"View Site", "View Site", {"View Site", "Close"}, 0},
        {"View Site", "Close", {"View Site", "Close"}, 1},
        {"View Site", "", {"View Site", "Close"}, 1},
    };
    for (const auto& c : cases) {
        auto shown = answerNextBox(c.answer);
        EXPECT_EQ(MaMessageBox::showMessage("Main text", "More text", c.actionTitle), c.result)
            << c.actionTitle.toStdString() << " / " << c.answer.toStdString();
        // The box's recorded title, texts and buttons mean nothing unless it was actually shown,
        // so the test stops here if it was not.
        ASSERT_TRUE(shown->shown);
        EXPECT_EQ(shown->title, "Software Update");
        EXPECT_EQ(shown->text, "Main text");
        EXPECT_EQ(shown->informativeText, "More text");
        EXPECT_EQ(shown->buttons, c.buttons);
        // However short the texts, the box is at least 320 wide.
        EXPECT_GE(shown->width, 320);
    }
}

}  // namespace
