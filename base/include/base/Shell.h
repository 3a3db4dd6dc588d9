#pragma once

// Starting commands, scripts and programs for the updater. Programs are
// started from argument lists, never from a shell line built out of paths.

#include <QString>
#include <QStringList>

namespace Base {

class Shell {
public:
    Shell() = delete;

    // Default and User run with the process's own rights; Admin is refused
    // on this platform.
    enum Privileges { Default = 0, Admin = 1, User = 2 };

    static bool isAdmin();

    // Without wait: true once started. With wait: true on exit status 0.
    // command is a shell command line, run by "sh -c".
    static bool runCommand(const QString& command, Privileges privileges = Default, bool wait = false);
    // The script is run by "sh"; its path stays one argument.
    static bool runScript(const QString& script, Privileges privileges = Default, bool wait = false);
    // arguments is split like a command line ("a \"b c\"" gives a and b c);
    // the program's output is discarded.
    static bool runApplication(const QString& application, const QString& arguments,
                               Privileges privileges = Default, bool wait = false);
};

namespace Linux {

class LinuxShell {
public:
    LinuxShell() = delete;

    // Starts program with arguments as given. elevated runs nothing and
    // gives false. discardOutput sends standard output and error to the
    // null device; otherwise they are this process's.
    static bool run(const QString& program, const QStringList& arguments, bool elevated, bool wait,
                    bool discardOutput = false);
};

}  // namespace Linux
}  // namespace Base
