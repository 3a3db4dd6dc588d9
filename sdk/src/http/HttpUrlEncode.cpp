/*
 * Implements percent-encoding and decoding, a query-string check, and parsing of "name=value"
 * parameter lists.
 */
#include <marlo/http/HttpUrlEncode.h>

#include <cstdlib>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <marlo/DTStringUtils.h>

namespace marlo::http {

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

}  // namespace

// Every byte outside the unreserved set is encoded, space included. For example, "a b/" gives
// "a%20b%2F". The reserve covers the worst case of three characters per byte.
std::string UrlEncode(const std::string& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0xF];
        }
    }
    return encoded;
}

std::string UrlDecode(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Two characters must follow the '%', so a trailing "%4" is copied as it is.
        if (c == '%' && i + 2 < text.size()) {
            // Read as strtol reads the two characters: a sign is accepted and
            // reading stops at the first non-digit.
            const char pair[3] = {text[i + 1], text[i + 2], '\0'};
            // For example, "%41" gives 'A' and "%4g" gives the byte 0x04.
            decoded += static_cast<char>(std::strtol(pair, nullptr, 16) & 0xFF);
            i += 2;
        } else if (c == '+') {
            decoded += ' ';
        } else {
            decoded += c;
        }
    }
    return decoded;
}

bool UrlHasParameters(const std::string& url)
{
    return url.find('?') != std::string::npos;
}

// The text is trimmed and split on '&' and ';', with empty pieces merged away. A piece whose '='
// split gives two parts becomes a name and value, and one non-empty part becomes a name with an
// empty value; any other piece is dropped. For example, "a=1&&b" gives (a,1) and (b,"").
std::vector<std::pair<std::string, std::string>> DecodeParameters(const std::string& text)
{
    const std::string trimmed = boost::algorithm::trim_copy(text);
    std::vector<std::string> pieces;
    boost::algorithm::split(pieces, trimmed, boost::algorithm::is_any_of("&;"), boost::algorithm::token_compress_on);
    std::vector<std::pair<std::string, std::string>> parameters;
    for (auto& piece : pieces) {
        const auto parts = Split(std::move(piece), '=', boost::algorithm::token_compress_on);
        if (parts.size() == 2)
            parameters.emplace_back(UrlDecode(parts[0]), UrlDecode(parts[1]));
        else if (parts.size() == 1 && !parts[0].empty())
            parameters.emplace_back(UrlDecode(parts[0]), std::string());
    }
    return parameters;
}

}  // namespace marlo::http
