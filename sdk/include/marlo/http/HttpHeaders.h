#pragma once

// Header fields and cookies as the HTTP client carries them. Header names are
// compared without regard to case and the first match wins; values of both
// are stored exactly as set or received (the transfer checks them where a
// request is written).

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace marlo::http {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

// Same length and equal characters once both are upper-cased with the global
// locale.
bool HttpHeaderNamesEqual(const std::string& a, const std::string& b);

class HttpCookies;

// An ordered list; duplicates are kept, nothing is sorted or removed.
class HttpHeaders {
public:
    using container_type = std::vector<HttpHeader>;
    using iterator = container_type::iterator;
    using const_iterator = container_type::const_iterator;
    using value_type = HttpHeader;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<HttpHeader> headers) : m_headers(headers) {}

    iterator begin() { return m_headers.begin(); }
    iterator end() { return m_headers.end(); }
    const_iterator begin() const { return m_headers.begin(); }
    const_iterator end() const { return m_headers.end(); }
    std::size_t size() const { return m_headers.size(); }
    bool empty() const { return m_headers.empty(); }
    const container_type& list() const { return m_headers; }

    // Appends even when a header of that name exists (a response may carry
    // several Set-Cookie fields).
    void add(std::string name, std::string value);

    iterator Find(const std::string& name);
    const_iterator Find(const std::string& name) const;
    // The first matching header's value; empty when there is none.
    std::string GetHeader(const std::string& name) const;
    // The first value of that name for which the pattern's first match has a
    // non-empty group 1; the whole value is returned, not the group.
    std::string GetHeaderRegex(const std::string& name, const std::string& pattern) const;

    // The first matching header's value, appending an empty one when missing.
    std::string& operator[](const std::string& name);

    // Each header of other replaces the value of this list's first header of
    // that name, or is appended.
    HttpHeaders& operator+=(const HttpHeaders& other);
    HttpHeaders operator+(const HttpHeaders& other) const;

    // A copy whose cookie header also carries the cookies.
    HttpHeaders ApplyCookies(const HttpCookies& cookies) const;

    bool operator==(const HttpHeaders&) const = default;

private:
    container_type m_headers;
};

std::string GetHttpHeaderValue(const HttpHeaders& headers, const std::string& name);
std::string GetHttpHeaderValueRegex(const HttpHeaders& headers, const std::string& name, const std::string& pattern);
void ApplyHeaders(HttpHeaders& headers, const HttpHeaders& other);
HttpHeaders ApplyCookies(const HttpHeaders& headers, const HttpCookies& cookies);

using HttpCookie = std::pair<std::string, std::string>;

// Name to value; names are case-sensitive. An empty value is never stored:
// setting one removes the cookie.
class HttpCookies {
public:
    using container_type = std::unordered_map<std::string, std::string>;
    using const_iterator = container_type::const_iterator;
    using value_type = container_type::value_type;

    HttpCookies() = default;
    explicit HttpCookies(HttpCookie cookie);

    const_iterator begin() const { return m_cookies.begin(); }
    const_iterator end() const { return m_cookies.end(); }
    std::size_t size() const { return m_cookies.size(); }
    bool empty() const { return m_cookies.empty(); }

    std::optional<std::string> GetValueOpt(const std::string& name) const;
    std::string GetValue(const std::string& name) const;

    void SetCookie(std::string name, std::string value);
    void SetCookie(HttpCookie cookie);

    HttpCookies& operator+=(const HttpCookies& other);
    HttpCookies operator+(const HttpCookies& other) const;

    bool operator==(const HttpCookies&) const = default;

private:
    container_type m_cookies;
};

void MergeCookies(HttpCookies& cookies, const HttpCookies& other);

// The value of a "Cookie" request header: name=value pairs joined by "; ".
std::string UseHttpCookies(const HttpCookies& cookies);

// The first name=value of a "Set-Cookie" value; attributes after it are
// ignored. An empty pair when the text holds none.
HttpCookie ExtractHttpCookie(const std::string& text);
// Every name=value of the text, later ones overriding earlier ones.
HttpCookies ExtractHttpCookies(const std::string& text);

// Merges the cookies of every "Set-Cookie" header into cookies. Of several
// values for one name the longest is applied last, so a removal only wins
// when nothing sets that name.
void ParseHttpCookies(const HttpHeaders& headers, HttpCookies& cookies);
HttpCookies ParseHttpCookies(const HttpHeaders& headers);

}  // namespace marlo::http
