#pragma once

// One version offered by the appcast: what the update dialog shows and what
// the download needs. An empty patch (the default) means no offer.

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace SoftwareUpdate {

struct Patch {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QStringList descriptions MEMBER descriptions CONSTANT)
    Q_PROPERTY(QDateTime date MEMBER date CONSTANT)
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(bool manual MEMBER manual CONSTANT)
    Q_PROPERTY(QString manualUrl MEMBER manualUrl CONSTANT)
    Q_PROPERTY(QString autoUrl MEMBER autoUrl CONSTANT)
    Q_PROPERTY(QString compression MEMBER compression CONSTANT)
    Q_PROPERTY(QString hash MEMBER hash CONSTANT)
    Q_PROPERTY(QString minimumSystemVersion MEMBER minimumSystemVersion CONSTANT)

public:
    QString title;
    // Release notes (HTML), the offered version's first, then every older
    // version still newer than the running one.
    QStringList descriptions;
    QDateTime date;
    QString version;
    // Fetched by the user from manualUrl instead of downloaded by us.
    bool manual = false;
    QString manualUrl;
    QString autoUrl;
    // "lzma" for a 7z package, "zip" otherwise.
    QString compression;
    // MD5 of the package, as the appcast writes it.
    QString hash;
    QString minimumSystemVersion;

    bool operator==(const Patch& other) const;
    bool operator!=(const Patch& other) const { return !(*this == other); }
};

}  // namespace SoftwareUpdate

Q_DECLARE_METATYPE(SoftwareUpdate::Patch)
