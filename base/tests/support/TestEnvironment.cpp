/*
 * Builds one private temporary tree per process, points HOME, the XDG folders and TMPDIR into it,
 * and deletes it at exit. root() holds the tree's path as shared state: isolateEnvironment fills
 * it once, isolatedRoot reads it, and removeRoot, registered with atexit, deletes whatever it
 * names.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "support/EnvironmentChange.h"

namespace marlo::test {
namespace {

std::string& root()
{
    static std::string path;
    return path;
}

void removeRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(root(), ignored);
}

void makeFolder(const std::filesystem::path& path, const char* variable)
{
    std::filesystem::create_directories(path);
    // Qt refuses a runtime folder others may read.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    setEnvironment(variable, path.string());
}

}  // namespace

std::string isolateEnvironment()
{
    // A second call returns the same tree, so the folders are made and the exit handler registered
    // only once.
    if (!root().empty())
        return root();
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the six X's in place, so
    // pattern then holds the real path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/marlo-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("isolateEnvironment: cannot create " + pattern);
    root() = pattern;
    std::atexit(removeRoot);

    const std::filesystem::path top(pattern);
    makeFolder(top / "home", "HOME");
    makeFolder(top / "home/.config", "XDG_CONFIG_HOME");
    makeFolder(top / "home/.local/share", "XDG_DATA_HOME");
    makeFolder(top / "home/.cache", "XDG_CACHE_HOME");
    makeFolder(top / "runtime", "XDG_RUNTIME_DIR");
    makeFolder(top / "tmp", "TMPDIR");
    if (!std::getenv("QT_QPA_PLATFORM"))
        setEnvironment("QT_QPA_PLATFORM", "offscreen");
    return root();
}

const std::string& isolatedRoot()
{
    return root();
}

}  // namespace marlo::test
