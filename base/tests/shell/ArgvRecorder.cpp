// Writes where its standard output and error go, then its arguments, each
// ended by a NUL, to the file named by MARLO_ARGV_FILE. The record appears
// whole (written aside, then renamed), so a waiting test never reads half.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string linkTarget(const char* link)
{
    char buffer[4096];
    const ssize_t length = ::readlink(link, buffer, sizeof buffer);
    return length < 0 ? std::string("?") : std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

int main(int argc, char** argv)
{
    const char* target = std::getenv("MARLO_ARGV_FILE");
    if (!target)
        return 2;
    std::string record = linkTarget("/proc/self/fd/1") + '\0' + linkTarget("/proc/self/fd/2") + '\0';
    for (int i = 1; i < argc; ++i)
        record += std::string(argv[i]) + '\0';

    const std::string aside = std::string(target) + ".writing";
    FILE* file = std::fopen(aside.c_str(), "wb");
    if (!file)
        return 2;
    const bool written = std::fwrite(record.data(), 1, record.size(), file) == record.size();
    if (std::fclose(file) != 0 || !written || std::rename(aside.c_str(), target) != 0)
        return 2;
    const char* status = std::getenv("MARLO_ARGV_STATUS");
    return status ? std::atoi(status) : 0;
}
