#pragma once

// The gate for access to resources named by their paths. Code asks before
// using such a path and says when it is done; this platform grants every
// access at once.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

namespace Base {

class Sandbox : public QObject {
    Q_OBJECT

public:
    explicit Sandbox(QObject* parent = nullptr);

    // Always true here. The first call loads the stored grants
    // ("Sandbox/resources" in the settings store).
    Q_INVOKABLE static bool startAccessingResource(const QString& resource);
    Q_INVOKABLE static void stopAccessingResource(const QString& resource);

    // The stored grants as read by the first call, by resource path.
    static QHash<QString, QByteArray> grants();
};

}  // namespace Base
