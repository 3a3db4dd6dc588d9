#include <base/Url.h>

#include <algorithm>

#include <boost/url/parse.hpp>

namespace Base {

Url::Url(QObject* parent) : QObject(parent) {}

bool Url::isValid(const QString& url)
{
    const QByteArray bytes = url.toUtf8();
    // Control characters and every non-ASCII character (all of its UTF-8
    // bytes lie above 0x7F) are refused before parsing.
    const bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7F;
    });
    return printable && boost::urls::parse_uri(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))).has_value();
}

}  // namespace Base
