#pragma once

#include <QVariantMap>

namespace Base::QtUtils {

// Copies every entry of source into target (added or replaced); entries only
// in target stay. Returns target.
QVariantMap& merge(QVariantMap& target, const QVariantMap& source);
// The same on a copy of target.
QVariantMap cmerge(QVariantMap target, const QVariantMap& source);

}  // namespace Base::QtUtils
