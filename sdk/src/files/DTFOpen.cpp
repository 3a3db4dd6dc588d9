#include <marlo/DTFOpen.h>

#include <cerrno>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include <marlo/DTString.h>
#include <marlo/Filesystem.h>

namespace marlo {

namespace {

namespace fs = boost::filesystem;

void fclose_(FILE* file)
{
    if (file)
        std::fclose(file);
}

// Why the parent folder is unusable: ENOTDIR when the nearest existing level
// of it is not a folder (no system call reports that case), otherwise what
// the failed creation left in errno.
int folderError(const fs::path& folder, int creation_errno)
{
    for (fs::path level = folder; !level.empty(); level = level.parent_path()) {
        if (utils::Filesystem::exists(level))
            return utils::Filesystem::isDir(level) ? creation_errno : ENOTDIR;
        if (level == level.root_path())
            break;
    }
    return creation_errno;
}

}  // namespace

boost::shared_ptr<FILE> dt_fopen(const std::string& path, const std::string& mode, int* error)
{
    // The bytes as given: a wide path would go through the environment's
    // locale, which need not exist on this machine.
    const fs::path absolute = fs::absolute(fs::path(path));

    const fs::path folder = absolute.parent_path();
    // Only a mode that may create the file makes its folder: opening a
    // missing input for reading must leave the disk as it was.
    const bool may_create = mode.find_first_of("wa") != std::string::npos;
    int error_no = 0;
    if (may_create && !utils::Filesystem::createDir(folder)) {
        error_no = folderError(folder, errno);
    } else {
        if (FILE* file = std::fopen(path.c_str(), mode.c_str())) {
            try {
                return boost::shared_ptr<FILE>(file, &fclose_);
            } catch (...) {
                std::fclose(file);
                throw;
            }
        }
        error_no = errno;
    }
    if (error)
        *error = error_no;
    return {};
}

boost::shared_ptr<FILE> dt_fopen(const std::wstring& path, const std::wstring& mode, int* error)
{
    return dt_fopen(wstring_to_utf8(path), wstring_to_utf8(mode), error);
}

boost::shared_ptr<FILE> dt_fopen(const std::wstring& path, const std::string& mode, int* error)
{
    return dt_fopen(wstring_to_utf8(path), mode, error);
}

std::vector<unsigned char> readWholeFile(FILE* file)
{
    std::vector<unsigned char> result;
    if (!file)
        return result;
    unsigned char buffer[16384];
    while (!std::feof(file)) {
        const std::size_t count = std::fread(buffer, 1, sizeof(buffer), file);
        result.insert(result.end(), buffer, buffer + count);
        // A read error would otherwise repeat forever without reaching end-of-file.
        if (count == 0 || std::ferror(file))
            break;
    }
    return result;
}

bool writeFile(const std::vector<unsigned char>& data, FILE* file)
{
    if (!file)
        return false;
    const unsigned char* first = &data.at(0);
    return std::fwrite(first, data.size(), 1, file) == 1;
}

}  // namespace marlo
