#pragma once

// Unpacks a ZIP update package into a folder. Blocking; every delegate call
// comes on the calling thread.
//
// Entries are checked before anything is written: names that are empty, of
// 1024 bytes or more, absolute or with a ".." element, links, devices,
// FIFOs and sockets, more than 10 000 entries or declared sizes beyond
// 512 MiB in all end the run with 3 and a text naming the entry. Bytes are
// counted again as they are written; nothing is written through a link.

#include <string>

namespace marlo::minizipcxx {

class UnzipDelegate {
public:
    // After every entry (i * 100 / N) and once more with 100 at the end.
    virtual void unzipProgress(double percent) = 0;
    // After every progress report; true stops the run (5).
    virtual bool unzipCheckInterrupt() = 0;
    // A failure text; only a permissions failure lets the run go on.
    virtual void unzipErrorMessage(const std::string& message) = 0;

protected:
    ~UnzipDelegate() = default;
};

class Unzip {
public:
    // 0 done, 1 exception, 2 archive error (CRC included), 3 refused entry or
    // folder/file not created, 4 not a readable ZIP, 5 interrupted, 6 write
    // failed. Paths in UTF-8.
    static int start(UnzipDelegate& delegate, const std::string& archive, const std::string& destination);
};

}  // namespace marlo::minizipcxx
