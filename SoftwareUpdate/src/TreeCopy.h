#pragma once

// Copies a program folder over an installed one so that the installed one
// is never left half old, half new: every file is first copied beside its
// place under a temporary name; only when all copies are complete are they
// renamed in, the replaced files kept until every rename succeeded; any
// failure puts the old tree back as it was.

#include <QString>

namespace SoftwareUpdate::detail {

struct TreeCopyResult {
    bool ok = false;
    // Why it failed, for the log.
    QString reason;
};

// Refuses, touching nothing: an empty target or "/", a target equal to the
// source, inside it or containing it (canonical paths), and a source that
// holds links, devices, FIFOs or sockets. Writes nothing outside `target`
// and never through a link inside it.
TreeCopyResult copyTree(const QString& source, const QString& target);

}  // namespace SoftwareUpdate::detail
