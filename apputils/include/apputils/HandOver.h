#pragma once

// What a later start hands to the running instance: the files it names, as
// compact JSON, {"files":["/abs/a.jpg","/abs/b c.png"]}. JSON keeps each
// name whole whatever it holds (spaces, quotes, control characters are
// escaped, so no NUL byte is ever written), and reads back in one pass.

#include <optional>

#include <QString>
#include <QStringList>

namespace AppUtils::HandOver {

// files: absolute paths, already resolved by the sending start.
QString encode(const QStringList& files);
// The files of a message in the form above; nullopt for any other text (an
// older version's space-joined arguments among them), and for entries that
// are not absolute paths, which only a stranger would send.
std::optional<QStringList> decode(const QString& message);

}  // namespace AppUtils::HandOver
