#pragma once

// Path rules and file operations: folder locations, output names that do not
// collide, name cleaning, copying and removing trees, small text files, and
// showing or opening a path on the desktop. Everything is static; QML
// reaches it through one object per engine.
//
// Extensions are passed with their dot (".jpg") and appended as given.
// Failures give false, "" or an empty list and are logged; nothing throws.

#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace Base {

class FileSystem : public QObject {
    Q_OBJECT

public:
    enum Location { ResourcesLocation = 0 };
    Q_ENUM(Location)

    explicit FileSystem(QObject* parent = nullptr);

    // Replaces the last extension: /a/b.tar.gz with ".zip" gives /a/b.tar.zip.
    Q_INVOKABLE static QString changeFilePathExt(const QString& filepath, const QString& ext = QString());
    // A random (version 4) UUID followed by ext.
    Q_INVOKABLE static QString generateFileName(const QString& ext = QString());
    // directory joined with the cleaned filename and ext, made absolute; no
    // existence check.
    Q_INVOKABLE static QString generateFilePath(const QString& directory, const QString& filename,
                                                const QString& ext = QString());
    // The first of "name.ext", "name (1).ext" ... "name (9999).ext" in
    // directory that is neither on disk nor in excludePaths; "" when all are
    // taken. A name that cleans to nothing becomes a UUID. Nothing is
    // created, so two callers may get the same path: excludePaths keeps out
    // the ones handed out but not yet written. A name longer than the file
    // system takes (its NAME_MAX, in bytes) is cut by whole characters and
    // marked "~", numbered or not; "" when even the extension does not fit.
    Q_INVOKABLE static QString generateUniqueFilePath(const QString& directory, const QString& filename = QString(),
                                                      const QString& ext = QString(),
                                                      const QStringList& excludePaths = QStringList());
    // "<folder>/<name>.<uuid>.part" beside path.
    Q_INVOKABLE static QString generatePartFilePath(const QString& path);
    // Drops ':' and '?', turns runs of * / | " < > \ and line breaks or tabs
    // into one space, trims. The flag does not change the result.
    Q_INVOKABLE static QString filterInvalidSymbols(QString name, bool directory = false);
    // basename is a whole path, shortened to the path-length limit.
    Q_INVOKABLE static QString validatePath(const QString& basename, bool isFile = true);
    Q_INVOKABLE static QString validateDirBaseName(const QString& basename);
    // Shorter by extraSymbols characters, the cut marked by "~".
    Q_INVOKABLE static QString cropBaseName(const QString& baseName, int extraSymbols);
    // How far the longest of path/fileName runs over the limit; 0 when none.
    Q_INVOKABLE static int countExtraSymbols(const QString& path, const QStringList& fileNames);
    Q_INVOKABLE static bool isLengthLimitExists();
    Q_INVOKABLE static int maxPathLength();
    Q_INVOKABLE static int maxSelectablePathLength();
    Q_INVOKABLE static int recommendedMaxPathLength();
    // Writable: the platform's writable folder plus "/<application name>";
    // otherwise the first standard folder as it is. makeDirectory creates
    // it; "" when that fails.
    Q_INVOKABLE static QString location(QStandardPaths::StandardLocation location, bool isWritable = false,
                                        bool makeDirectory = false);
    // The "Resources" folder (and subDirectory in it) beside the executable,
    // stopping at the first folder that does not exist.
    Q_INVOKABLE static QString customLocation(Location location, const QString& subDirectory = QString());
    // Files byte for byte, symbolic links as links (relative within their own
    // folder), folders entry by entry. Without overwrite an existing target
    // fails the copy and is kept.
    Q_INVOKABLE static bool copy(const QString& source, const QString& target, bool overwrite = false,
                                 bool recursive = true);
    // A symbolic link is removed itself, never what it points to.
    Q_INVOKABLE static bool remove(const QString& path, bool contentOnly = false, bool recursive = true);
    // UTF-8 lines without their terminators.
    Q_INVOKABLE static QStringList readLines(const QString& filePath);
    // The lines joined without separators.
    Q_INVOKABLE static QString readText(const QString& filePath);
    // Replaces the file with text as UTF-8; false when it cannot be opened,
    // written or closed.
    Q_INVOKABLE static bool writeToFile(const QString& filePath, const QString& text);
    // Opens the folder of a file, or a folder itself, on the desktop.
    Q_INVOKABLE static void show(const QString& path);
    // Opens the path with the desktop's default application.
    Q_INVOKABLE static void open(const QString& path);
};

}  // namespace Base
