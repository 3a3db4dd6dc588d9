/*
 * Parses URL text into parts and renders them back. UriBuilder gathers scheme, authority, path
 * segments, resource, query parameters and fragment, either through setters or by splitting a
 * whole URL in url(). Calling it yields a Uri, whose constructor normalizes the path and whose
 * call operator joins the parts into text. UriHandler keeps one builder, feeds each addUrl through
 * url(), and renders through the builder's const call so the builder keeps its parts. Malformed
 * input throws UriException.
 */
#include <marlo/http/UriHandler.h>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <marlo/DTStringUtils.h>

namespace marlo::http {

namespace {

[[noreturn]] void throwIncorrect(const std::string& text)
{
    throw UriException("Uri part '" + text + "' is incorrect");
}

}  // namespace

Uri::Uri(std::string scheme, std::string authority, Path path, std::string resource, Query query,
         std::string fragment)
    : m_scheme(std::move(scheme))
    , m_authority(std::move(authority))
    , m_path(simplifyPath(std::move(path)))
    , m_resource(std::move(resource))
    , m_query(std::move(query))
    , m_fragment(std::move(fragment))
{
}

// Drops empty and "." segments, and lets ".." cancel the kept segment before it. A ".." with
// nothing before it, or following another kept "..", stays. Example: a, "", b, .., .., .., c gives
// .., c.
Uri::Path Uri::simplifyPath(Path path)
{
    Path simplified;
    simplified.reserve(path.size());
    for (auto& segment : path) {
        if (segment.empty() || segment == ".")
            continue;
        if (segment == ".." && !simplified.empty() && simplified.back() != "..")
            simplified.pop_back();
        else
            simplified.push_back(std::move(segment));
    }
    return simplified;
}

bool Uri::isValid() const
{
    return !m_scheme.empty() && !m_authority.empty();
}

std::string Uri::operator()() const
{
    std::string text;
    if (!m_scheme.empty())
        text += m_scheme + "://";
    text += m_authority;
    text += '/';
    Path path = simplifyPath(m_path);
    if (!path.empty()) {
        text += concatenateStringsCollection(std::move(path), "/");
        text += '/';
    }
    text += m_resource;
    if (!m_query.empty()) {
        text += '?';
        bool first = true;
        for (const auto& [key, value] : m_query) {
            if (!first)
                text += '&';
            first = false;
            text += key;
            if (!value.empty())
                text += '=' + value;
        }
    }
    if (!m_fragment.empty())
        text += '#' + m_fragment;
    return text;
}

UriBuilder& UriBuilder::url(std::string text)
{
    if (text.empty())
        throw UriException("Url is empty");

    std::string rest;
    bool hasScheme = false;
    {
        // One "://" yields scheme and rest, and none leaves the whole text as rest. More than one
        // throws, and so does an empty scheme as in "://h".
        auto pieces = SplitBySeparator(text, "://", boost::algorithm::token_compress_off);
        if (pieces.size() == 2) {
            if (pieces[0].empty())
                throwIncorrect(text);
            m_scheme = std::move(pieces[0]);
            rest = std::move(pieces[1]);
            hasScheme = true;
        } else if (pieces.size() == 1) {
            rest = std::move(pieces[0]);
        } else {
            throwIncorrect(text);
        }
    }

    // Fragment, then query: each splits off at most one piece.
    for (const char separator : {'#', '?'}) {
        // '#' is split off first so that a '?' inside the fragment stays there. Example:
        // "h/p?a=1#x" gives fragment "x", then query "a=1", then rest "h/p".
        auto pieces = Split(rest, separator, boost::algorithm::token_compress_on);
        if (pieces.size() > 2)
            throwIncorrect(rest);
        if (pieces.size() == 2) {
            if (separator == '#')
                m_fragment = std::move(pieces[1]);
            else
                query(std::move(pieces[1]));
        }
        rest = std::move(pieces[0]);
    }

    const auto segments = Split(rest, '/', boost::algorithm::token_compress_on);
    std::size_t first = 0;
    const std::string& lead = segments.front();
    // With a scheme, the first segment is the authority. Without one, it becomes the authority
    // only when none is set yet and it is not empty, "." or "..". So url("example.com/x") sets
    // authority "example.com", while on a builder that already has one, "b/c" passes "b" on as
    // path.
    if (hasScheme || (m_authority.empty() && !lead.empty() && lead != "." && lead != "..")) {
        m_authority = lead;
        first = 1;
        if (segments.size() == 1)
            return *this;
    }
    if (rest.empty())
        return *this;
    std::size_t last = segments.size();
    if (rest.back() != '/') {
        m_resource = segments.back();
        --last;
    }
    return path(segments.begin() + static_cast<std::ptrdiff_t>(first),
                segments.begin() + static_cast<std::ptrdiff_t>(last));
}

UriBuilder& UriBuilder::scheme(std::string scheme)
{
    m_scheme = std::move(scheme);
    return *this;
}

UriBuilder& UriBuilder::authority(std::string authority)
{
    m_authority = std::move(authority);
    return *this;
}

UriBuilder& UriBuilder::resource(std::string resource)
{
    m_resource = std::move(resource);
    return *this;
}

UriBuilder& UriBuilder::fragment(std::string fragment)
{
    m_fragment = std::move(fragment);
    return *this;
}

UriBuilder& UriBuilder::path(std::vector<std::string> segments)
{
    return path(segments.begin(), segments.end());
}

UriBuilder& UriBuilder::path(std::string text)
{
    const auto segments = Split(std::move(text), '/', boost::algorithm::token_compress_off);
    return path(segments.begin(), segments.end());
}

UriBuilder& UriBuilder::query(Uri::Query parameters)
{
    for (auto& [key, value] : parameters)
        m_query.insert_or_assign(key, std::move(value));
    return *this;
}

UriBuilder& UriBuilder::query(std::string text)
{
    boost::algorithm::trim(text);
    std::vector<std::string> pieces;
    // Pairs may be separated by '&' or ';'. Within one string, try_emplace keeps a repeated key's
    // first value, but the merge into the builder replaces values set earlier. Example:
    // "a=1&a=2;b" yields a = 1 and b with an empty value.
    boost::algorithm::split(pieces, text, boost::algorithm::is_any_of("&;"), boost::algorithm::token_compress_off);
    Uri::Query parsed;
    for (auto& piece : pieces) {
        auto parts = Split(std::move(piece), '=', boost::algorithm::token_compress_on);
        if (parts.size() > 2 || parts[0].empty())
            continue;
        std::string value = parts.size() == 2 ? std::move(parts[1]) : std::string();
        parsed.try_emplace(std::move(parts[0]), std::move(value));
    }
    return query(std::move(parsed));
}

UriBuilder& UriBuilder::removeQueryParameter(const std::string& key)
{
    m_query.erase(key);
    return *this;
}

UriBuilder& UriBuilder::clearPath()
{
    m_path.clear();
    return *this;
}

UriBuilder& UriBuilder::clearResource()
{
    m_resource.clear();
    return *this;
}

UriBuilder& UriBuilder::clearFragment()
{
    m_fragment.clear();
    return *this;
}

UriBuilder& UriBuilder::clearQuery()
{
    m_query.clear();
    return *this;
}

Uri UriBuilder::operator()()
{
    Uri uri(std::move(m_scheme), std::move(m_authority), std::move(m_path), std::move(m_resource),
            std::move(m_query), std::move(m_fragment));
    *this = UriBuilder();
    return uri;
}

Uri UriBuilder::operator()() const
{
    return Uri(m_scheme, m_authority, m_path, m_resource, m_query, m_fragment);
}

UriHandler::UriHandler(std::string text)
{
    addUrl(std::move(text));
}

UriHandler& UriHandler::addUrl(std::string text)
{
    m_builder.url(std::move(text));
    return *this;
}

UriHandler& UriHandler::clearPath()
{
    m_builder.clearPath();
    return *this;
}

UriHandler& UriHandler::clearResource()
{
    m_builder.clearResource();
    return *this;
}

UriHandler& UriHandler::clearFragment()
{
    m_builder.clearFragment();
    return *this;
}

UriHandler& UriHandler::clearQuery()
{
    m_builder.clearQuery();
    return *this;
}

std::string UriHandler::operator()() const
{
    // The const reference selects the const call, which copies the fields. The non-const call
    // would move them out and reset m_builder, leaving nothing for the next render.
    const UriBuilder& builder = m_builder;
    return builder()();
}

}  // namespace marlo::http
