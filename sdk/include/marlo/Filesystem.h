#pragma once

// Stateless path helpers: folder checks, safe and unique file names,
// companion ".part" files and empty-file creation.
//
// Narrow strings are UTF-8; paths convert to and from wide text as UTF-8,
// whatever the process locale.

#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/system/error_code.hpp>

namespace marlo::utils {

class Filesystem {
public:
    Filesystem() = delete;

    // Status reads that answer false on any error.
    static bool exists(const boost::filesystem::path& path);
    static bool isDir(const boost::filesystem::path& path);
    // Creates the folder and its missing ancestors; true when it is a folder
    // afterwards. Failures are logged, never thrown.
    static bool createDir(const boost::filesystem::path& path);

    // No path-length limit applies on this platform.
    static bool doesLengthLimitExist();
    static int maxPathLength();
    static int maxSelectablePathLength();
    static int recommendedMaxPathLength();

    // A bare random name such as 3f2a-91bc-0d4e-77a1.jpg; the extension may
    // come with or without its dot, and may be empty.
    static boost::filesystem::path generateFilename(std::string extension);

    // "jpg" -> ".jpg"; empty or dotted extensions stay as they are.
    template <typename Ch>
    static std::basic_string<Ch> fixExt(std::basic_string<Ch> extension)
    {
        if (!extension.empty() && extension.front() != Ch('.'))
            extension.insert(extension.begin(), Ch('.'));
        return extension;
    }

    // Sheds count characters and marks the name with "~"; never removes the
    // first character nor splits a surrogate pair.
    static std::wstring cropBaseName(std::wstring name, int count);

    // base followed by the normalised extension, cropped to the path limit.
    static boost::filesystem::path fixFilePath(const boost::filesystem::path& base,
                                               const boost::filesystem::path& extension);

    // Makes a name usable as one path component: drops NUL, ':' and '?',
    // turns runs of * / | " < > \ and line breaks or tabs into one space,
    // trims white space. The flag does not change the result.
    static std::wstring filterInvalidSymbols(std::wstring name, bool isDirectory);
    static std::string filterInvalidSymbols(std::string name, bool isDirectory);

    // The whole argument filtered as one folder name; a name that filters
    // down to "", "." or ".." is replaced by a random one.
    static boost::filesystem::path fixDirBaseName(const boost::filesystem::path& name);

    // The first free absolute path among "name.ext", "name (2).ext" ...
    // "name (9999).ext" inside folder; empty when all are taken. The result
    // always lies inside folder. Nothing is created, so a caller that must
    // own the name creates the file and handles a collision.
    static boost::filesystem::path generateUniqueFilePath(const boost::filesystem::path& folder,
                                                          std::wstring name, std::wstring extension);
    static boost::filesystem::path generateUniqueFilePath(const boost::filesystem::path& folder,
                                                          std::string name, std::string extension);

    // <folder>/<name>.<random>.part beside the target file.
    static boost::filesystem::path generatePartFilePath(const boost::filesystem::path& filePath);

    // Creates an empty file (or truncates one) and its missing folders.
    // error receives the errno of a failure in the generic category, or 0.
    static bool createFile(const boost::filesystem::path& filePath, boost::system::error_code& error);
    static bool createFile(const boost::filesystem::path& filePath);
};

}  // namespace marlo::utils
