#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Failure messages show Qt texts as text rather than as UTF-16 bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '{';
    for (int i = 0; i < texts.size(); ++i) {
        *os << (i ? ", " : "");
        PrintTo(texts.at(i), os);
    }
    *os << '}';
}
