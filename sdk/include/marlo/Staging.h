#pragma once

// Names of the files a writer keeps beside a result until it is complete.
// They are hidden and of one length whatever the result is called, so any
// result name that fits the file system fits its staging names too. Each
// names the process that made it (machine, boot, PID namespace, PID and the
// PID's start time), so that the leftovers of a writer that died (killed in
// the middle of a write) can be told, by name alone, from the files of a
// writer still running and from every file of the user's.

#include <string>

namespace marlo::staging {

// A new name in folder ("" for the current folder, else ending in '/') for
// a file of the given kind ("part", "job").
std::string path(const std::string& folder, const char* kind);

// Whether the file name is one that path() makes, and what it says of the
// writer: Dead when that process has certainly ended, Alive when it still
// runs or that cannot be told from here (another machine, another PID
// namespace, an unreadable /proc).
enum class Writer { NotStaging, Alive, Dead };
Writer writerOf(const std::string& fileName);

// Removes from folder (not below it) the staging files of our own naming
// whose writer has ended, and that belong to this user; every other file
// stays. Writers call it before each new staging file; a folder is read at
// the first call of a run for it only, so the first write into a folder
// clears what a dead writer left there. Returns how many it removed.
int removeLeftovers(const std::string& folder);

}  // namespace marlo::staging
