// foreign-segment SIZE MARKHEX: makes a segment open to everyone, empty, with
// the given mark after the slot, as another user of the machine could; prints
// its id and leaves it behind for the test to remove.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/ipc.h>
#include <sys/shm.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::size_t size = std::strtoul(argv[1], nullptr, 10);
    const std::string hex = argv[2];
    const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | IPC_EXCL | 0666);
    if (id < 0)
        return 1;
    auto* segment = static_cast<char*>(shmat(id, nullptr, 0));
    if (segment == reinterpret_cast<char*>(-1))
        return 1;
    std::memset(segment, 0, size);
    segment[0] = '0';
    const std::size_t slot = size - hex.size() / 2;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        segment[slot + i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    shmdt(segment);
    std::printf("%d\n", id);
    return 0;
}
