#include "FileCalls.h"

// Defined in the test program, these take the C library's place for every
// library it loads (Qt's file information among them); each forwards to the
// C library's own. The system headers are left out: their declarations
// differ from these in whether each entry may throw.

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>

namespace {

thread_local bool t_counting = false;
std::atomic<long> g_calls{0};

template <class Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void note()
{
    if (t_counting)
        g_calls.fetch_add(1, std::memory_order_relaxed);
}

// open's third argument is there only when the flags create a file.
constexpr int createFlags = 0100 | 020000000;  // O_CREAT, __O_TMPFILE
constexpr int currentFolder = -100;             // AT_FDCWD

// Every open is the C library's openat from the given folder.
int countedOpenAt(int dir, const char* path, int flags, unsigned int mode)
{
    using Real = int (*)(int, const char*, int, ...);
    static const Real real = next<Real>("openat");
    note();
    return real(dir, path, flags, mode);
}

}  // namespace

#define MARLO_READ_MODE(flags, mode)                    \
    unsigned int mode = 0;                              \
    if ((flags) & createFlags) {                        \
        va_list arguments;                              \
        va_start(arguments, flags);                     \
        mode = va_arg(arguments, unsigned int);         \
        va_end(arguments);                              \
    }

#define MARLO_FORWARD_PATH_CALL(name, ...)                                        \
    using Real = int (*)(__VA_ARGS__);                                            \
    static const Real real = next<Real>(name);                                    \
    note();

extern "C" {

int statx(int dir, const char* path, int flags, unsigned int mask, void* buffer)
{
    MARLO_FORWARD_PATH_CALL("statx", int, const char*, int, unsigned int, void*)
    return real(dir, path, flags, mask, buffer);
}

int stat(const char* path, void* buffer)
{
    MARLO_FORWARD_PATH_CALL("stat", const char*, void*)
    return real(path, buffer);
}

int stat64(const char* path, void* buffer)
{
    MARLO_FORWARD_PATH_CALL("stat64", const char*, void*)
    return real(path, buffer);
}

int lstat(const char* path, void* buffer)
{
    MARLO_FORWARD_PATH_CALL("lstat", const char*, void*)
    return real(path, buffer);
}

int lstat64(const char* path, void* buffer)
{
    MARLO_FORWARD_PATH_CALL("lstat64", const char*, void*)
    return real(path, buffer);
}

int fstatat(int dir, const char* path, void* buffer, int flags)
{
    MARLO_FORWARD_PATH_CALL("fstatat", int, const char*, void*, int)
    return real(dir, path, buffer, flags);
}

int fstatat64(int dir, const char* path, void* buffer, int flags)
{
    MARLO_FORWARD_PATH_CALL("fstatat64", int, const char*, void*, int)
    return real(dir, path, buffer, flags);
}

int access(const char* path, int mode)
{
    MARLO_FORWARD_PATH_CALL("access", const char*, int)
    return real(path, mode);
}

int faccessat(int dir, const char* path, int mode, int flags)
{
    MARLO_FORWARD_PATH_CALL("faccessat", int, const char*, int, int)
    return real(dir, path, mode, flags);
}

int open(const char* path, int flags, ...)
{
    MARLO_READ_MODE(flags, mode)
    return countedOpenAt(currentFolder, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    MARLO_READ_MODE(flags, mode)
    return countedOpenAt(currentFolder, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...)
{
    MARLO_READ_MODE(flags, mode)
    return countedOpenAt(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...)
{
    MARLO_READ_MODE(flags, mode)
    return countedOpenAt(dir, path, flags, mode);
}

}  // extern "C"

namespace marlo::test {

FileCalls::FileCalls()
{
    g_calls.store(0);
    t_counting = true;
}

FileCalls::~FileCalls()
{
    t_counting = false;
}

long FileCalls::count() const
{
    return g_calls.load();
}

}  // namespace marlo::test
