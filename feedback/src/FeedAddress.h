#pragma once

// Feed addresses as the start-up options give them: a URL with a scheme is
// used unchanged, except that a file URL typed with blanks or other raw
// characters is percent-encoded so the request layer can parse it; a plain
// path that names an existing file becomes its file URL.

#include <string>

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace Feedback::detail {

inline std::string feedRequestUrl(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 && url.isValid())
        return url.toString(QUrl::FullyEncoded).toStdString();
    if (url.scheme().isEmpty()) {
        const QFileInfo file(address);
        if (!address.isEmpty() && file.isFile())
            return QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
    }
    return address.toStdString();
}

}  // namespace Feedback::detail
