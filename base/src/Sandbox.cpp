#include <base/Sandbox.h>

#include <QByteArray>
#include <QHash>
#include <QSettings>

namespace Base {
namespace {

// Stored grants by resource path; read once, never written back here.
struct Grants {
    bool isLoaded = false;
    QHash<QString, QByteArray> resources;
};

Grants& storedGrants()
{
    static Grants state;
    return state;
}

void load()
{
    Grants& state = storedGrants();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Sandbox/resources"));
    // Base64 may hold "/", which the store reads as a nested key; allKeys
    // gives such keys back whole.
    for (const QString& key : settings.allKeys()) {
        const auto decoded = QByteArray::fromBase64Encoding(key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QString resource = decoded ? QString::fromUtf8(*decoded) : QString();
        state.resources.insert(resource, settings.value(key).toByteArray());
    }
    state.isLoaded = true;
}

}  // namespace

Sandbox::Sandbox(QObject* parent) : QObject(parent) {}

bool Sandbox::startAccessingResource(const QString& /*resource*/)
{
    if (!storedGrants().isLoaded)
        load();
    return true;
}

void Sandbox::stopAccessingResource(const QString& /*resource*/) {}

QHash<QString, QByteArray> Sandbox::grants()
{
    return storedGrants().resources;
}

}  // namespace Base
