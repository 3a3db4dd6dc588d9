#pragma once

// A file held open for appending, with a mutex for its writers. Independent
// of the logging core. Create with boost::make_shared.

#include <cstdio>
#include <string>

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

namespace marlo {

class Log {
public:
    // Opens path for appending (creating it and its folder when missing); an
    // empty path, or one that cannot be opened, leaves the log without a file.
    explicit Log(const std::wstring& path);

    boost::shared_ptr<FILE> file;  // null when no file is open
    boost::mutex mutex;
};

}  // namespace marlo
