#pragma once

// A file written under a hidden temporary name beside its final path and
// renamed over it only when complete, so the final path never holds a
// partly written file. The temporary's name is a staging name (Staging.h);
// making one clears the leftovers of dead writers from its folder.

#include <cstdio>
#include <string>

#include <boost/smart_ptr/shared_ptr.hpp>

namespace marlo {

class SaveFile {
public:
    // Creates the temporary file (and any missing folders above it); check
    // isOpen(), and error() for the errno of a failure.
    explicit SaveFile(std::string resultPath);
    // Removes the temporary file unless it was committed.
    ~SaveFile();

    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool isOpen() const { return static_cast<bool>(m_file); }
    int error() const { return m_error; }
    FILE* get() const { return m_file.get(); }
    const std::string& temporaryPath() const { return m_temporaryPath; }

    // Flushes to disk, closes and renames over the result path; false (with
    // error() set) leaves the result path as it was.
    bool commit();

private:
    std::string m_resultPath;
    std::string m_temporaryPath;
    boost::shared_ptr<FILE> m_file;
    int m_error = 0;
    bool m_committed = false;
};

}  // namespace marlo
