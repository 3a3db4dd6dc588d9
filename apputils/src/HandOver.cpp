/*
 * Encodes the files that a second start was asked to open as a compact JSON object,
 * {"files":[...]}, for the running instance, and decodes that message there.
 */
#include <apputils/HandOver.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace AppUtils::HandOver {

namespace {

const QString filesKey = QStringLiteral("files");

}  // namespace

QString encode(const QStringList& files)
{
    const QJsonObject message{{filesKey, QJsonArray::fromStringList(files)}};
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

// One bad entry, a non-string or a relative path, rejects the whole message instead of being
// dropped. An empty array decodes to an empty list.
std::optional<QStringList> decode(const QString& message)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue value = document.object().value(filesKey);
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray entries = value.toArray();
    QStringList files;
    files.reserve(entries.size());
    for (const QJsonValue& entry : entries) {
        if (!entry.isString() || !QDir::isAbsolutePath(entry.toString()))
            return std::nullopt;
        files << entry.toString();
    }
    return files;
}

}  // namespace AppUtils::HandOver
