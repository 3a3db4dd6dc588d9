#pragma once

// Dotted version texts: comparing and shortening. A text is read as up to
// four integers; what cannot be read counts as 0 ("1.2-beta" is 1.2.0.0).

#include <QObject>
#include <QString>

namespace Base {

class Version : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE static bool isLess(const QString& left, const QString& right);
    // "1.2.3.4" -> "1.2.3", "1.2.0.7" -> "1.2", "3" -> "3.0".
    Q_INVOKABLE static QString minimize(const QString& version);
};

}  // namespace Base
