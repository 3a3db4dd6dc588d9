/*
 * Path helpers that turn a failed status lookup into false, create folders, and build file names
 * that avoid characters paths cannot hold, names already taken and lengths beyond the limit. Text
 * passes between wide strings and UTF-8 at each step. filterInvalidSymbols cleans a name first,
 * cropBaseName and fixFilePath fit it to the limit, and generateUniqueFilePath and
 * generatePartFilePath combine them. On this build every limit is INT_MAX, so cropping starts only
 * past that length.
 */
#include <marlo/Filesystem.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <boost/algorithm/string/trim.hpp>
#include <boost/exception/diagnostic_information.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/log/trivial.hpp>

#include <marlo/DTFOpen.h>
#include <marlo/DTString.h>
#include <marlo/Format.h>
#include <marlo/Log2.h>
#include <marlo/RegexUtils.h>

namespace marlo::utils {

namespace fs = boost::filesystem;

namespace {

// Paths hold UTF-8 here; the library's own conversion would follow the
// process locale and fail on non-ASCII names under "C".
std::wstring toWide(const fs::path& path)
{
    return utf8_to_wstring(path.string());
}

fs::path fromWide(const std::wstring& text)
{
    return fs::path(wstring_to_utf8(text));
}

void warn(const std::string& message)
{
    Log2::write_impl(boost::log::trivial::warning, message);
}

std::wstring replaceGuarded(const std::wstring& text, const wchar_t* pattern, const wchar_t* format)
{
    return GuardedRegexCall(pattern, [&] { return ReplaceRegexUnsafe(text, pattern, format); });
}

// "", "." and ".." would name the folder itself or its parent.
bool namesFolderItself(const std::wstring& name)
{
    return name.empty() || name == L"." || name == L"..";
}

std::wstring randomName()
{
    // unique_path replaces each % with a random hex digit, giving a name in four groups of four
    // with no extension.
    return toWide(Filesystem::generateFilename(std::string()));
}

// Positive excess of a length over the path limit, 0 when within it.
int lengthExcess(std::int64_t length)
{
    const std::int64_t excess = length - Filesystem::maxPathLength();
    // Clamped to 0..INT_MAX; with the limit at INT_MAX, a length of INT_MAX+5 gives 5.
    return excess <= 0 ? 0 : excess > INT_MAX ? INT_MAX : static_cast<int>(excess);
}

}  // namespace

bool Filesystem::exists(const fs::path& path)
{
    boost::system::error_code error;
    const auto status = fs::status(path, error);
    // A path whose status cannot be read counts as absent.
    return !error && status.type() != fs::file_not_found && status.type() != fs::status_error;
}

bool Filesystem::isDir(const fs::path& path)
{
    boost::system::error_code error;
    const auto status = fs::status(path, error);
    return !error && status.type() == fs::directory_file;
}

bool Filesystem::createDir(const fs::path& path)
{
    const char* const message = "Cannot create directories: %1%. Error: %2%";
    try {
        // A non-folder already at the path makes this return false without a warning.
        if (exists(path))
            return isDir(path);
        boost::system::error_code error;
        if (fs::create_directories(path, error))
            return true;
        // The path may have appeared between the check and the call, made by another thread or
        // process; it is accepted if it is a folder.
        if (exists(path))
            return isDir(path);
        warn(aux::format_safe<char>(message, wstring_to_utf8(toWide(path)), error.message()));
    } catch (...) {
        warn(aux::format_safe<char>(message, wstring_to_utf8(toWide(path)),
                                    boost::current_exception_diagnostic_information(true)));
    }
    return false;
}

bool Filesystem::doesLengthLimitExist()
{
    // No limit applies here, so this and the three length queries below report no limit or
    // INT_MAX.
    return false;
}

int Filesystem::maxPathLength()
{
    return INT_MAX;
}

int Filesystem::maxSelectablePathLength()
{
    return INT_MAX;
}

int Filesystem::recommendedMaxPathLength()
{
    return INT_MAX;
}

fs::path Filesystem::generateFilename(std::string extension)
{
    // An empty extension strips any extension; ".part" gives a name such as the four groups
    // followed by ".part".
    return fs::unique_path("%%%%-%%%%-%%%%-%%%%").replace_extension(fs::path(extension));
}

// Drops count+1 trailing code units and appends "~", so the result is count units shorter. For
// example, "report" with count 2 becomes "rep~". A name that, after its first character or
// surrogate pair, has fewer than count+1 units left is returned unchanged.
std::wstring Filesystem::cropBaseName(std::wstring name, int count)
{
    static const std::wstring mark(L"~");
    if (count <= 0 || name.empty())
        return name;
    const auto isHighSurrogate = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const std::size_t remove = static_cast<std::size_t>(count) + 1;
    const std::size_t firstLength = isHighSurrogate(name.front()) ? 2 : 1;
    if (name.size() < firstLength || name.size() - firstLength < remove)
        return name;
    name.resize(name.size() - remove);
    if (!name.empty() && isHighSurrogate(name.back()))
        name.pop_back();
    return name + mark;
}

fs::path Filesystem::fixFilePath(const fs::path& base, const fs::path& extension)
{
    const std::wstring fixedExtension = fixExt(toWide(extension));
    // The excess is measured on the raw base and extension. When it is 0 they are joined as they
    // stand. Otherwise only the file-name part of base is cropped, and its folder is kept.
    const int excess = lengthExcess(static_cast<std::int64_t>(extension.native().size())
                                    + static_cast<std::int64_t>(base.native().size()));
    if (excess == 0)
        return fromWide(toWide(base) + fixedExtension);
    return base.parent_path() / fromWide(cropBaseName(toWide(base.filename()), excess) + fixedExtension);
}

std::wstring Filesystem::filterInvalidSymbols(std::wstring name, bool /*isDirectory*/)
{
    // A NUL would end the name early at every C interface.
    std::erase(name, L'\0');

    std::wstring filtered = replaceGuarded(name, L"[:?]", L"");
    if (filtered.empty())
        filtered = name;

    std::wstring spaced = replaceGuarded(filtered, L"[*/|\"<>\n\t\r\\\\]+", L" ");
    if (spaced.empty())
        spaced = filtered;

    boost::algorithm::trim_right(spaced);
    boost::algorithm::trim_left(spaced);
    return spaced;
}

std::string Filesystem::filterInvalidSymbols(std::string name, bool isDirectory)
{
    return wstring_to_utf8(filterInvalidSymbols(utf8_to_wstring(name), isDirectory));
}

fs::path Filesystem::fixDirBaseName(const fs::path& name)
{
    std::wstring filtered = filterInvalidSymbols(toWide(name), true);
    boost::algorithm::trim(filtered);
    // Empty, "." and ".." are replaced, so the result never names the folder itself or its parent.
    if (namesFolderItself(filtered))
        filtered = randomName();
    return fromWide(filtered);
}

fs::path Filesystem::generateUniqueFilePath(const fs::path& folder, std::wstring name, std::wstring extension)
{
    // The extension is filtered too: a slash in it would leave the folder.
    extension = fixExt(filterInvalidSymbols(std::move(extension), false));
    // An empty name gets a random one rather than a file named only by its extension.
    std::wstring baseName = name.empty() ? randomName() : filterInvalidSymbols(std::move(name), false);
    if (namesFolderItself(baseName))
        baseName = randomName();

    const fs::path absoluteFolder = fs::absolute(folder);
    const fs::path absoluteBase = absoluteFolder / fromWide(baseName);

    fs::path candidate = fixFilePath(absoluteBase, fromWide(extension));
    // The plain name is tried first, then "name (2)" to "name (9999)", each followed by the fixed
    // extension.
    if (!exists(candidate))
        return candidate;

    for (int i = 2; i <= 9999; ++i) {
        const std::wstring suffix = L" (" + std::to_wstring(i) + L")";
        // Room is checked for the folder, base name and suffix, and the base name alone is cropped
        // to fit.
        const int excess = lengthExcess(static_cast<std::int64_t>(absoluteBase.native().size())
                                        + static_cast<std::int64_t>(suffix.size()));
        const std::wstring namePart = excess == 0 ? baseName : cropBaseName(baseName, excess);
        candidate = absoluteFolder / fromWide(namePart + suffix + extension);
        if (!exists(candidate))
            return candidate;
    }
    // Every one of the 9999 candidates was taken: an empty path tells the caller so.
    return fs::path();
}

fs::path Filesystem::generateUniqueFilePath(const fs::path& folder, std::string name, std::string extension)
{
    return generateUniqueFilePath(folder, utf8_to_wstring(name), utf8_to_wstring(extension));
}

fs::path Filesystem::generatePartFilePath(const fs::path& filePath)
{
    std::wstring name = filterInvalidSymbols(toWide(filePath.filename()), false);
    if (namesFolderItself(name))
        name = randomName();
    // The suffix is a dot and a random ".part" name, appended to the whole file name, extension
    // included.
    const std::wstring suffix = L"." + toWide(generateFilename(".part"));

    fs::path candidate = fs::absolute(fromWide(name), filePath.parent_path());
    if (lengthExcess(static_cast<std::int64_t>(suffix.size()) + static_cast<std::int64_t>(candidate.native().size()))
        > 0)
        candidate = fs::temp_directory_path() / fromWide(name);
    return fixFilePath(candidate, fromWide(suffix));
}

bool Filesystem::createFile(const fs::path& filePath, boost::system::error_code& error)
{
    int number = 0;
    // "w+" truncates an existing file, so success always leaves an empty file.
    auto file = dt_fopen(toWide(filePath), std::wstring(L"w+"), &number);
    // No system call fails when a parent is a regular file, so no errno is left.
    if (!file && number == 0)
        number = ENOTDIR;
    // error is always set, to 0 on success.
    error.assign(number, boost::system::generic_category());
    if (!file) {
        warn(aux::format_safe<char>("Cannot create file: %1%. Error %2%: %3%", filePath.string(), number,
                                    std::strerror(number)));
        return false;
    }
    // The handle is only needed to create the file; it is closed at once.
    file.reset();
    return true;
}

bool Filesystem::createFile(const fs::path& filePath)
{
    boost::system::error_code ignored;
    return createFile(filePath, ignored);
}

}  // namespace marlo::utils
