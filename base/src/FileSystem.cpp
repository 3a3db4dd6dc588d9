#include <base/FileSystem.h>

#include <cerrno>
#include <climits>
#include <limits>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

#include <base/Desktop.h>
#include <base/Log.h>

namespace Base {
namespace {

constexpr int maxNumberedCopies = 9999;

void logFailure(const char* operation, const char* message, const QString& path)
{
    Log::error(QStringLiteral("FileSystem::") + QLatin1String(operation), QString::fromLatin1(message).arg(path));
}

// Present on disk, a dangling symbolic link included.
bool present(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

QString join(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QStringList entries(const QString& folder, bool withFolders)
{
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (withFolders)
        filters |= QDir::Dirs;
    return QDir(folder).entryList(filters, QDir::Unsorted);
}

// The path as its length rules see it; with no limit on this platform it is
// never cut, but the rule stays so a limit needs no new code.
qint64 excess(qint64 length)
{
    return length - FileSystem::maxPathLength();
}

// The longest file name, in bytes, that the file system holding folder
// takes; asked of the nearest level of it that exists.
qint64 nameLimit(const QString& folder)
{
    QString level = folder;
    for (;;) {
        errno = 0;
        const long limit = ::pathconf(QFile::encodeName(level).constData(), _PC_NAME_MAX);
        if (limit > 0)
            return limit;
        const QString parent = QFileInfo(level).path();
        if ((errno != ENOENT && errno != ENOTDIR) || parent == level)
            return NAME_MAX;
        level = parent;
    }
}

// The base itself when base + tail fits limit bytes; otherwise the base cut
// between what a person sees as characters (a flag, a letter with its
// accents) and marked "~", as the numbering cuts it; "" when not even one
// character is left.
QString fitName(const QString& base, const QString& tail, qint64 limit)
{
    const auto bytes = [](QStringView text) { return static_cast<qint64>(text.toUtf8().size()); };
    if (bytes(base + tail) <= limit)
        return base;
    const qint64 room = limit - bytes(QStringLiteral("~") + tail);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, base);
    qint64 used = 0;
    int kept = 0;
    for (int next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        used += bytes(QStringView(base).mid(kept, next - kept));
        if (used > room)
            break;
        kept = next;
    }
    return kept == 0 ? QString() : base.left(kept) + QLatin1Char('~');
}

}  // namespace

FileSystem::FileSystem(QObject* parent) : QObject(parent) {}

QString FileSystem::changeFilePathExt(const QString& filepath, const QString& ext)
{
    const QFileInfo info(filepath);
    return join(info.absolutePath(), info.completeBaseName() + ext);
}

QString FileSystem::generateFileName(const QString& ext)
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + ext;
}

QString FileSystem::generateFilePath(const QString& directory, const QString& filename, const QString& ext)
{
    return validatePath(join(QDir(directory).absolutePath(), filterInvalidSymbols(filename) + ext), true);
}

QString FileSystem::generateUniqueFilePath(const QString& directory, const QString& filename, const QString& ext,
                                           const QStringList& excludePaths)
{
    // Cleaning may leave nothing ("??"): that name gets a UUID as an empty
    // one does, never the hidden file ".jpg".
    QString base = filterInvalidSymbols(filename);
    if (base.isEmpty())
        base = generateFileName();

    const QString folder = QDir(directory).absolutePath();
    const auto isFree = [&excludePaths](const QString& candidate) {
        return !present(QFileInfo(candidate)) && !excludePaths.contains(candidate, Qt::CaseSensitive);
    };
    // A name the file system cannot hold is cut as the numbering cuts it.
    const qint64 limit = nameLimit(folder);
    base = fitName(base, ext, limit);
    if (base.isEmpty())
        return QString();

    const QString first = validatePath(join(folder, base + ext), true);
    if (isFree(first))
        return first;

    for (int n = 1; n <= maxNumberedCopies; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const qint64 over = excess(static_cast<qint64>(join(folder, base + ext).size()) + suffix.size());
        if (over > 0)
            base = cropBaseName(base, static_cast<int>(over));
        base = fitName(base, suffix + ext, limit);
        if (base.isEmpty())
            return QString();
        const QString candidate = join(folder, base + suffix + ext);
        if (isFree(candidate))
            return candidate;
    }
    return QString();
}

QString FileSystem::generatePartFilePath(const QString& path)
{
    const QFileInfo info(path);
    const QString base = filterInvalidSymbols(info.completeBaseName());
    QString candidate = join(info.path(), base + QLatin1Char('.') + generateFileName(QStringLiteral(".part")));
    if (excess(candidate.size()) > 0)
        candidate = join(QStandardPaths::writableLocation(QStandardPaths::TempLocation),
                         base + QLatin1Char('.') + generateFileName(QStringLiteral(".part")));
    return validatePath(candidate, true);
}

QString FileSystem::filterInvalidSymbols(QString name, bool /*directory*/)
{
    static const QRegularExpression dropped(QStringLiteral("[:?]"));
    static const QRegularExpression spaced(QStringLiteral("[*/|\"<>\n\t\r\\\\]+"));
    name.remove(dropped);
    name.replace(spaced, QStringLiteral(" "));
    return name.trimmed();
}

QString FileSystem::validatePath(const QString& basename, bool isFile)
{
    const qint64 over = excess(basename.size());
    if (over <= 0)
        return basename;
    const QFileInfo info(basename);
    if (isFile)
        return join(info.absolutePath(),
                    cropBaseName(info.completeBaseName(), static_cast<int>(over)) + QLatin1Char('.') + info.suffix());
    return join(info.absolutePath(), cropBaseName(info.fileName(), static_cast<int>(over)));
}

QString FileSystem::validateDirBaseName(const QString& basename)
{
    return filterInvalidSymbols(basename, true);
}

QString FileSystem::cropBaseName(const QString& baseName, int extraSymbols)
{
    if (extraSymbols <= 0 || baseName.size() <= extraSymbols + 1)
        return baseName;
    return baseName.left(baseName.size() - extraSymbols - 1) + QLatin1Char('~');
}

int FileSystem::countExtraSymbols(const QString& path, const QStringList& fileNames)
{
    if (!isLengthLimitExists())
        return 0;
    const QString folder = QDir(path).absolutePath();
    qint64 largest = 0;
    for (const QString& name : fileNames)
        largest = std::max(largest, excess(join(folder, name).size()));
    return static_cast<int>(largest);
}

bool FileSystem::isLengthLimitExists()
{
    return false;
}

int FileSystem::maxPathLength()
{
    return std::numeric_limits<int>::max();
}

int FileSystem::maxSelectablePathLength()
{
    return maxPathLength();
}

int FileSystem::recommendedMaxPathLength()
{
    return maxPathLength();
}

QString FileSystem::location(QStandardPaths::StandardLocation location, bool isWritable, bool makeDirectory)
{
    QString path;
    if (isWritable) {
        path = QStandardPaths::writableLocation(location);
        if (!path.isEmpty())
            path = join(path, QCoreApplication::applicationName());
    } else {
        const QStringList paths = QStandardPaths::standardLocations(location);
        if (!paths.isEmpty())
            path = paths.first();
    }
    if (makeDirectory && (path.isEmpty() || !QDir().mkpath(path)))
        return QString();
    return path;
}

QString FileSystem::customLocation(Location location, const QString& subDirectory)
{
    if (location != ResourcesLocation)
        return QString();
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cd(QStringLiteral("Resources"));
    if (!subDirectory.isEmpty())
        dir.cd(subDirectory);
    return dir.absolutePath();
}

namespace {

// The absolute path of an entry with every folder above it resolved (links,
// "..", "."), the entry itself left as it is, since it may be a link; the
// part that does not exist yet is kept as written.
QString resolvedEntry(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString existing = info.absolutePath();
    QString missing;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        missing = QFileInfo(existing).fileName() + QLatin1Char('/') + missing;
        existing = QFileInfo(existing).absolutePath();
    }
    const QString base = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((base.isEmpty() ? existing : base) + QLatin1Char('/') + missing + info.fileName());
}

bool copyEntry(const QString& source, const QString& target, bool overwrite, bool recursive)
{
    const QFileInfo from(source);
    if (!present(from)) {
        logFailure("copy", "Failed to copy '%1'. File doesn't exist", source);
        return false;
    }

    if (from.isDir() && !from.isSymLink()) {
        if (!QDir().mkpath(target))
            return false;
        for (const QString& name : entries(source, recursive)) {
            if (!copyEntry(join(source, name), join(target, name), overwrite, recursive))
                return false;
        }
        return true;
    }

    const QFileInfo to(target);
    if (present(to)) {
        if (!overwrite)
            return false;
        // A read-only target would refuse to go.
        if (!to.isSymLink() && !(to.permissions() & QFileDevice::WriteUser))
            QFile::setPermissions(target, to.permissions() | QFileDevice::WriteUser);
        if (!QFile::remove(target))
            return false;
    }

    if (from.isSymLink()) {
        // Relative only when it points into its own folder; the folder's
        // path may occur again further down the link text.
        QString linkText = from.symLinkTarget();
        const QString ownFolder = from.absolutePath() + QLatin1Char('/');
        if (linkText.startsWith(ownFolder))
            linkText.remove(0, ownFolder.size());
        return QFile::link(linkText, target);
    }
    return QFile::copy(source, target);
}

}  // namespace

bool FileSystem::copy(const QString& source, const QString& target, bool overwrite, bool recursive)
{
    // Onto itself the removal before the copy would destroy the source, and
    // into itself a folder would be copied without end.
    const QString from = resolvedEntry(source);
    const QString to = resolvedEntry(target);
    const QString below = from.endsWith(QLatin1Char('/')) ? from : from + QLatin1Char('/');
    if (from == to || to.startsWith(below))
        return false;
    return copyEntry(source, target, overwrite, recursive);
}

bool FileSystem::remove(const QString& path, bool contentOnly, bool recursive)
{
    const QFileInfo info(path);
    if (!present(info)) {
        logFailure("remove", "Failed to remove '%1'. File doesn't exist", path);
        return false;
    }
    // A link to a folder goes as a link: following it would empty the target.
    if (!info.isDir() || info.isSymLink())
        return QFile::remove(path);

    if (!contentOnly && recursive)
        return QDir(path).removeRecursively();

    for (const QString& name : entries(path, contentOnly && recursive)) {
        if (!remove(join(path, name), false, recursive))
            return false;
    }
    if (contentOnly)
        return true;
    return QDir().rmdir(path);
}

QStringList FileSystem::readLines(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        logFailure("readLines", "Failed to read from '%1'.", filePath);
        return {};
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QStringList lines;
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

QString FileSystem::readText(const QString& filePath)
{
    return readLines(filePath).join(QString());
}

bool FileSystem::writeToFile(const QString& filePath, const QString& text)
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logFailure("writeToFile", "Failed to open '%1'.", filePath);
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // A full disk shows only when the buffer is flushed.
    bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written)
        logFailure("writeToFile", "Failed to write to '%1'.", filePath);
    return written;
}

void FileSystem::show(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        logFailure("show", "Failed to show '%1'. File doesn't exist", path);
        return;
    }
    if (info.isDir())
        Desktop::open(QUrl::fromLocalFile(info.absoluteFilePath()));
    else if (info.isFile())
        Desktop::open(QUrl::fromLocalFile(info.absolutePath()));
}

void FileSystem::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        logFailure("open", "Failed to open '%1'. File doesn't exist", path);
        return;
    }
    Desktop::open(QUrl::fromLocalFile(info.absoluteFilePath()));
}

}  // namespace Base
