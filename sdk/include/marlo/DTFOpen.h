#pragma once

// Opening files by UTF-8 or wide path; the parent folder is created first.

#include <cstdio>
#include <string>
#include <vector>

#include <boost/smart_ptr/shared_ptr.hpp>

namespace marlo {

// Returns an empty handle on failure and, when error is given, the errno of
// the failure (ENOTDIR when the parent path is not a folder). The stream is
// closed when the last copy of the handle goes.
boost::shared_ptr<FILE> dt_fopen(const std::string& path, const std::string& mode, int* error = nullptr);
boost::shared_ptr<FILE> dt_fopen(const std::wstring& path, const std::wstring& mode, int* error = nullptr);
boost::shared_ptr<FILE> dt_fopen(const std::wstring& path, const std::string& mode, int* error = nullptr);

// Everything from the current position to the end; stops early (returning
// what was read so far) when the stream reports an error.
std::vector<unsigned char> readWholeFile(FILE* file);

// Writes the whole buffer in one call; false on a null stream or short write.
// An empty buffer throws std::out_of_range.
bool writeFile(const std::vector<unsigned char>& data, FILE* file);

}  // namespace marlo
