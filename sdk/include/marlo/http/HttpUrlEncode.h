#pragma once

// Percent-encoding of URL text and query strings.

#include <string>
#include <utility>
#include <vector>

namespace marlo::http {

// Every byte but A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX".
std::string UrlEncode(const std::string& text);
// "%XX" escapes and "+" (a space); a "%" without two characters after it stays.
std::string UrlDecode(const std::string& text);
// Whether the text holds a "?".
bool UrlHasParameters(const std::string& url);

// key=value pairs, each side encoded, joined by "&".
template <class Map>
std::string UrlEncodeParameters(const Map& parameters)
{
    std::string query;
    for (const auto& [key, value] : parameters) {
        if (!query.empty())
            query += '&';
        query += UrlEncode(key);
        query += '=';
        query += UrlEncode(value);
    }
    return query;
}

// The URL with the parameters appended after "?" or, when it has one, "&".
template <class Map>
std::string UrlEncode(std::string url, Map parameters)
{
    if (parameters.empty())
        return url;
    url += UrlHasParameters(url) ? '&' : '?';
    url += UrlEncodeParameters(parameters);
    return url;
}

// The decoded (key, value) pairs of a query text, in order, duplicates kept.
// Pieces are separated by "&" or ";"; a bare key gets an empty value, empty
// pieces and pieces with two "=" are dropped.
std::vector<std::pair<std::string, std::string>> DecodeParameters(const std::string& text);

}  // namespace marlo::http
