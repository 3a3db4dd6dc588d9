/*
 * Opens a URL with the desktop's default handler. On failure it logs, then emits openFailed on the
 * singleton with the kind of target and its readable form.
 */
#include <base/Desktop.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <base/Log.h>

namespace Base {

Desktop::Desktop(QObject* parent) : SafeSingleton<Desktop>(parent)
{
    qRegisterMetaType<Kind>("Base::Desktop::Kind");
}

bool Desktop::open(const QUrl& url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    Kind kind = Address;
    QString target = url.toString();
    // A local target is reported by its native path, and counts as a Folder only when that path
    // exists as a directory.
    if (url.isLocalFile()) {
        target = QDir::toNativeSeparators(url.toLocalFile());
        kind = QFileInfo(target).isDir() ? Folder : File;
    }
    Log::warning(QStringLiteral("Desktop::open"), QStringLiteral("Nothing opens '%1'.").arg(target));
    if (Desktop* desktop = instance())
        emit desktop->openFailed(kind, target);
    return false;
}

}  // namespace Base
