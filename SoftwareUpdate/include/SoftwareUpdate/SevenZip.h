#pragma once

// Unpacks a 7z update package into a folder. Blocking; every delegate call
// comes on the calling thread.
//
// Every entry header is checked before anything is written: names that are
// empty, of 1024 bytes or more, absolute or with a ".." element, links
// (symbolic or hard), devices, FIFOs and sockets, more than 10 000 entries
// or declared sizes beyond 512 MiB in all end the run with 3 and a text
// naming the entry. Bytes are counted again as they are written; nothing is
// written through a link. Modes are masked with 0777.

#include <string>

namespace marlo::lzmacxx {

class DecodeDelegate {
public:
    // After every entry, (i + 1) * 100 / N.
    virtual void decodeProgress(double percent) = 0;
    // After every progress report; true stops the run (1).
    virtual bool decodeCheckInterrupt() = 0;
    // Once, with the failure text, just before a failing run returns.
    virtual void decodeErrorMessage(const std::string& message) = 0;

protected:
    ~DecodeDelegate() = default;
};

class Decoder {
public:
    // 0 done, 1 interrupted, 2 archive unreadable or entry not decoded (CRC
    // included), 3 refused entry or folder/file not written, 5 file-system
    // failure. Paths in UTF-8.
    static int start(DecodeDelegate& delegate, const std::string& archive, const std::string& destination);
};

}  // namespace marlo::lzmacxx
