#pragma once

// Lets QML ask whether a text is a well-formed absolute URL.

#include <QObject>
#include <QString>

namespace Base {

class Url : public QObject {
    Q_OBJECT

public:
    explicit Url(QObject* parent = nullptr);

    // Printable ASCII only, and the whole text one absolute URI (a scheme is
    // required). The answer depends on the text alone.
    Q_INVOKABLE static bool isValid(const QString& url);
};

}  // namespace Base
