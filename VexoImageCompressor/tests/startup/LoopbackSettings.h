#pragma once

// Points every web service of the program at a closed loopback port before it
// starts: the collectors, the reachability probe and the maker's server roots.
// Written straight into the product's settings file, so that it also holds for
// the program started as a child process.

#include <QSettings>
#include <QString>

namespace marlo::test {

inline void writeLoopbackSettings(const QString& organization, const QString& application)
{
    const QString closed = QStringLiteral("http://127.0.0.1:1");
    QSettings settings(organization, application);
    settings.setValue(QStringLiteral("Analytics/marloUrl"), closed + QStringLiteral("/collect"));
    settings.setValue(QStringLiteral("Analytics/googleUrl"), closed + QStringLiteral("/collect"));
    settings.setValue(QStringLiteral("NetworkReachability/url"), closed + QStringLiteral("/"));
    for (const char* key : {"Links/webSite", "Links/downloadServer", "Links/feedbackSite", "Links/crashServer"})
        settings.setValue(QString::fromLatin1(key), closed);
    settings.sync();
}

}  // namespace marlo::test
