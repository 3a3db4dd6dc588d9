#pragma once

// Opening folders, files and web addresses with the desktop's programs. A
// desktop may have none for them (no file manager, no web browser); Qt then
// only logs it. Such a failure is told here, so that a window can name what
// the user asked for and may open by hand.

#include <QObject>
#include <QString>
#include <QUrl>

#include <base/SafeSingleton.h>

namespace Base {

class Desktop : public SafeSingleton<Desktop> {
    Q_OBJECT

public:
    enum Kind { Folder = 0, File = 1, Address = 2 };
    Q_ENUM(Kind)

    // Hands the address to the desktop; false, after openFailed on the
    // instance, when the desktop has nothing that opens it.
    static bool open(const QUrl& url);

signals:
    // target names it as the user finds it: a local file's or folder's
    // path, else the address.
    void openFailed(Base::Desktop::Kind kind, const QString& target);

protected:
    explicit Desktop(QObject* parent = nullptr);
};

}  // namespace Base
