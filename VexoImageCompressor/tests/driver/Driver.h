#pragma once

// The whole program driven from inside: the product's start-up chain with a
// scenario played on its main window once the event loop runs. Files reach
// the window as a user brings them (dropped, pasted, opened through the file
// dialog); each row of the list can be printed and the window saved as a
// picture.
//
// A scenario is a text file, one step per line, fields separated by tabs;
// empty lines and lines starting with '#' are skipped:
//
//   drop PATH...          drag-enter, move and drop of the files' URLs over the list
//   paste PATH...         the files' URLs on the clipboard, then Ctrl+V
//   paste-image PATH      the picture itself on the clipboard, then Ctrl+V
//   open PATH...          Ctrl+O; the file dialog gets the names typed and Open pressed
//                         (paste and open end once the list has grown)
//   wait [SECONDS]        until nothing is compressing (120 s by default)
//   pause SECONDS         run the event loop that long, whatever is compressing
//   rows                  one line per row of the list, top first
//   shot NAME             the window into <screenshots>/NAME.png; a picture that is not
//                         the window's size times its pixel ratio ends the run
//   menu MENU ENTRY [NAME] the entry of the window's menu bar triggered; a window it
//                         opens (a modal one runs a loop of its own) is described,
//                         pictured as NAME when given, and closed
//   resize WIDTH HEIGHT   the window's size; "resize least": the least it may be
//   choose LIST TEXT      the toolbar's entry TEXT in LIST (format, optimization, unit)
//   set PROPERTY VALUE    a toolbar choice by name (fileSize, fileSizePercent)
//   preferences [PAGE]    the preferences over the list, on its general page or on
//                         "optimization"
//   texts                 every text the window shows, its menus' included
//   tabs                  the preferences' frame and each tab of its side bar
//   dialog FOLDER NAME    Ctrl+O; the file dialog on FOLDER, once listed, pictured
//                         as NAME, described and cancelled
//   measure               from now on: GUI thread stalls and frames
//   report                the measurement so far
//   memory                the process's resident memory, now and at its peak
//   say TEXT              the line "say TEXT", at once (the steps before it are done)
//   rows-reach N [SECONDS] until the list has N rows (120 s by default), however they came
//   messages              the message feed fetched now, not when its timer says
//   unseen-reach N [SECONDS] until the notification badge counts N (120 s by default)
//   dismiss               from now on: a message box that opens by itself is closed
//   offers [NAME]         from now on: an update offer is described, pictured as NAME
//                         when given, and answered "Remind Me Later"
//   offered-reach N [SECONDS] until N offers were answered so (120 s by default)
//   trigger MENU ENTRY    the entry of the window's menu bar triggered, nothing awaited
//   dismissed-reach N [SECONDS] until N boxes were closed so (120 s by default)
//   key KEYS...           each key (a key sequence's text: Alt+T, Return) pressed and
//                         released on the window that has the keyboard, as a user types
//   click NAME            a left click at the middle of the shown item named NAME
//   pick NAME TEXT        the entry TEXT of the combo box in the shown item named NAME,
//                         picked by clicks as a user picks it
//   focus [NAME]          the item the main window's keyboard is on, once the window has
//                         the keyboard (and, when NAME is given, once the item named NAME
//                         has it, or on the state wait's end)
//   cancel-files          from now on: a file dialog that opens is described once it has
//                         the keyboard, and cancelled
//   choose-files PATH...  the next file dialog that a key or a click opens gets the files'
//                         names typed and Open pressed, once it has the keyboard
//   popup NAME STATE      until the pop-up named NAME is "open" (its opening done) or
//                         "closed" (its closing done); when open, where it stands
//   hover NAME            the pointer moved to the middle of the shown item named NAME
//   shown NAME [PROPERTY VALUE]   until the item named NAME shows (with the
//                         property's value as text, when given)
//   look NAME [PROPERTY]  where the shown item named NAME lies, and the property's value
//
// Output on stdout, tab-separated:
//   row INDEX TITLE STATE ERROR INPUT-SIZE OUTPUT-SIZE SAVINGS INPUT-BYTES OUTPUT-BYTES INPUT OUTPUT DESCRIPTION
//   drop ACCEPTED         after each drop: 1 when the window took it
//   texts                 at each texts step, then one line per text:
//   text KIND TEXT        KIND is "menu" for a menu's title or entry,
//                         "item" for what a visible item shows (text, title,
//                         placeholder or tooltip)
//   preferences LEFT RIGHT WINDOW-WIDTH   after tabs: where the frame lies
//   tab NAME TITLE CUT BOLD WIDTH   after tabs: CUT is 1 when the label elides the title
//   dialog-button TEXT    after dialog: each button the dialog shows
//   dialog-column TITLE WIDTH NEEDED END VIEW-WIDTH   after dialog: each column of its
//                         detail view, where it ends in the view and the view's width
//   window TITLE X Y WIDTH HEIGHT   the window a menu entry opened
//   main X Y WIDTH HEIGHT           the main window at that moment
//   stall KEY VALUE       after report
//   waited ms MS          after each wait: how long until nothing was compressing
//   memory KEY KB         after memory: resident-kb, peak-kb, address-space-peak-kb
//   dismissed TEXT INFORMATIVE-TEXT   each box closed after dismiss
//   offer DESCRIPTION NOTES-START NOTES-END   each offer answered after offers: the
//                         first 80 and the last 12 characters of its notes
//   focus NAME MARKED     after focus: the item's name, else its nearest named
//                         ancestor's and its class, "/" between; MARKED is 1 when
//                         its focus frame shows
//   cancelled TITLE       each file dialog cancelled after cancel-files
//   chosen TITLE          the file dialog answered after choose-files
//   popup NAME X Y WIDTH HEIGHT     after popup NAME open: its place in the window
//   look NAME PROPERTY VALUE X Y WIDTH HEIGHT   after look: the item's place in the window
// A step that cannot be played ends the run with 3 and a line on stderr.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include <VexoImageCompressor/AppInitializer.h>

namespace ViewModel {
class Main;
}

namespace VexoImageCompressor::Drive {

struct Step {
    QString command;
    QStringList arguments;
};

// Empty with a message in *error when a line is not a known step.
std::vector<Step> readScenario(const QString& path, QString* error);

class Player;

class Initializer : public VexoImageCompressor::AppInitializer {
public:
    Initializer(std::vector<Step> steps, const QString& screenshots, const QString& mainQml,
                const AppUtils::ApplicationDesc& desc, marlo::http::HttpApplicationContext& httpContext,
                const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool);
    ~Initializer() override;

protected:
    std::unique_ptr<AppUtils::Qml::MainViewModel> initMainViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter) override;

private:
    std::vector<Step> m_steps;
    QString m_screenshots;
    std::unique_ptr<Player> m_player;
};

}  // namespace VexoImageCompressor::Drive
