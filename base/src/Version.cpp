#include <base/Version.h>

#include <array>
#include <locale>
#include <sstream>

namespace Base {

namespace {

// Formatted stream reads: each number may have a sign and leading blanks;
// exactly one character (any) separates numbers. Once a read fails the stream
// stays failed, so that part and all later ones are 0; an out-of-range number
// is clamped by the stream and ends the reading.
std::array<int, 4> readVersion(const QString& text)
{
    std::istringstream in(text.toUtf8().toStdString());
    in.imbue(std::locale::classic());
    std::array<int, 4> parts{};
    in >> parts[0];
    for (int i = 1; i < 4; ++i) {
        in.get();
        in >> parts[i];
    }
    return parts;
}

}  // namespace

bool Version::isLess(const QString& left, const QString& right)
{
    return readVersion(left) < readVersion(right);
}

QString Version::minimize(const QString& version)
{
    const auto parts = readVersion(version);
    if (parts[2] != 0)
        return QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[2]);
    return QStringLiteral("%1.%2").arg(parts[0]).arg(parts[1]);
}

}  // namespace Base
