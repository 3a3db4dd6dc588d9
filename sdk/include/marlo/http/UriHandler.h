#pragma once

// Splits a URL text into scheme, authority, path, resource, query and
// fragment, lets a caller edit the parts and writes them back. Purely textual:
// nothing is decoded, validated or case-folded.

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace marlo::http {

class UriException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Uri {
public:
    using Path = std::vector<std::string>;
    using Query = std::unordered_map<std::string, std::string>;

    // Stores the path normalised.
    Uri(std::string scheme, std::string authority, Path path, std::string resource, Query query, std::string fragment);

    // Drops empty and "." segments and lets ".." remove its predecessor;
    // ".." segments with nothing to remove stay.
    static Path simplifyPath(Path path);

    // Both a scheme and an authority.
    bool isValid() const;
    // The URL text; the authority is always followed by "/".
    std::string operator()() const;

    const std::string& scheme() const { return m_scheme; }
    const std::string& authority() const { return m_authority; }
    const Path& path() const { return m_path; }
    const std::string& resource() const { return m_resource; }
    const Query& query() const { return m_query; }
    const std::string& fragment() const { return m_fragment; }

private:
    std::string m_scheme;
    std::string m_authority;
    Path m_path;
    std::string m_resource;
    Query m_query;
    std::string m_fragment;
};

class UriBuilder {
public:
    // Adds a URL text's parts: a scheme replaces scheme and authority, path
    // segments are appended, query keys merged. Throws UriException; parts
    // set before the failure stay.
    UriBuilder& url(std::string text);

    UriBuilder& scheme(std::string scheme);
    UriBuilder& authority(std::string authority);
    UriBuilder& resource(std::string resource);
    UriBuilder& fragment(std::string fragment);

    // Each appends the non-empty segments.
    template <class Iterator>
    UriBuilder& path(Iterator first, Iterator last)
    {
        for (; first != last; ++first) {
            if (!first->empty())
                m_path.push_back(*first);
        }
        return *this;
    }
    UriBuilder& path(std::vector<std::string> segments);
    // Split at "/".
    UriBuilder& path(std::string text);

    // Sets every key of the map, overwriting.
    UriBuilder& query(Uri::Query parameters);
    // Parses "a=1&b;c" (no decoding; within the text the first key wins) and
    // merges the result.
    UriBuilder& query(std::string text);
    UriBuilder& removeQueryParameter(const std::string& key);

    UriBuilder& clearPath();
    UriBuilder& clearResource();
    UriBuilder& clearFragment();
    UriBuilder& clearQuery();

    // Moves the parts out, leaving the builder empty.
    Uri operator()();
    Uri operator()() const;

private:
    std::string m_scheme;
    std::string m_authority;
    Uri::Path m_path;
    std::string m_resource;
    Uri::Query m_query;
    std::string m_fragment;
};

class UriHandler {
public:
    explicit UriHandler(std::string text);

    UriHandler& addUrl(std::string text);
    UriHandler& clearPath();
    UriHandler& clearResource();
    UriHandler& clearFragment();
    UriHandler& clearQuery();

    std::string operator()() const;

private:
    UriBuilder m_builder;
};

}  // namespace marlo::http
