/*
 * Keeps HTTP headers as an ordered list of name and value pairs whose names compare without regard
 * to case, and keeps cookies as a name-to-value map in HttpCookies. Lookups and operator[] act on
 * the first entry whose name matches, and operator[] appends when none does. Set-Cookie values are
 * split into name=value pairs by nextCookie and merged into HttpCookies, where an empty value
 * removes a name. ApplyCookies writes the jar back as one Cookie header.
 */
#include <marlo/http/HttpHeaders.h>

#include <algorithm>
#include <locale>
#include <optional>

#include <marlo/RegexUtils.h>

namespace marlo::http {

namespace {

std::string trimCookie(std::string value)
{
    // A value of exactly two double quotes counts as empty, which SetCookie then treats as
    // removing the cookie.
    if (value == "\"\"")
        value.clear();
    return value;
}

bool isCookieSpace(char c)
{
    // These are the six blanks of isspace in the C locale, checked without consulting any locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One name=value of a Set-Cookie value from from on: blanks before the name
// and the value are skipped, blanks before "=" stay in the name, and the value
// ends at ";" or at the end of the text. One pass without backtracking, so a
// server's value of any length costs linear time. next receives the position
// after the ";" (or the end); nothing when the text holds no "=".
std::optional<HttpCookie> nextCookie(const std::string& text, std::size_t from, std::size_t& next)
{
    // Leading '=' are skipped, so from "==a=1" the name starts at 'a'. Trace for " sid = abc;
    // path=/" from 0: start is 0 and equals is 5. The name start moves to 1, the value end is the
    // ';' at 10 and next becomes 11. The value start moves to 7, giving "sid " and "abc".
    const auto start = text.find_first_not_of('=', from);
    if (start == std::string::npos)
        return std::nullopt;
    const auto equals = text.find('=', start);
    if (equals == std::string::npos)
        return std::nullopt;
    auto nameStart = start;
    // The name keeps at least one character, blank or not.
    while (nameStart + 1 < equals && isCookieSpace(text[nameStart]))
        ++nameStart;
    auto valueEnd = text.find(';', equals + 1);
    next = valueEnd == std::string::npos ? text.size() : valueEnd + 1;
    if (valueEnd == std::string::npos)
        valueEnd = text.size();
    auto valueStart = equals + 1;
    while (valueStart < valueEnd && isCookieSpace(text[valueStart]))
        ++valueStart;
    return HttpCookie{text.substr(nameStart, equals - nameStart),
                      trimCookie(text.substr(valueStart, valueEnd - valueStart))};
}

}  // namespace

bool HttpHeaderNamesEqual(const std::string& a, const std::string& b)
{
    // Different lengths never match. Otherwise each character is upper-cased through the global
    // locale's ctype facet, so "content-type" equals "Content-Type".
    if (a.size() != b.size())
        return false;
    const std::locale locale;
    const auto& ctype = std::use_facet<std::ctype<char>>(locale);
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        if (ctype.toupper(a[i]) != ctype.toupper(b[i]))
            return false;
    }
    return true;
}

void HttpHeaders::add(std::string name, std::string value)
{
    m_headers.push_back({std::move(name), std::move(value)});
}

HttpHeaders::iterator HttpHeaders::Find(const std::string& name)
{
    return std::find_if(m_headers.begin(), m_headers.end(),
                        [&](const HttpHeader& header) { return HttpHeaderNamesEqual(header.name, name); });
}

HttpHeaders::const_iterator HttpHeaders::Find(const std::string& name) const
{
    return std::find_if(m_headers.begin(), m_headers.end(),
                        [&](const HttpHeader& header) { return HttpHeaderNamesEqual(header.name, name); });
}

std::string HttpHeaders::GetHeader(const std::string& name) const
{
    const auto found = Find(name);
    return found == end() ? std::string() : found->value;
}

std::string HttpHeaders::GetHeaderRegex(const std::string& name, const std::string& pattern) const
{
    for (const auto& header : m_headers) {
        // The first header of that name whose value gives a non-empty SearchRegex result for
        // argument 1 is returned. Later same-named headers are not looked at once one matches.
        if (HttpHeaderNamesEqual(header.name, name) && !SearchRegex(header.value, pattern, 1).empty())
            return header.value;
    }
    return {};
}

std::string& HttpHeaders::operator[](const std::string& name)
{
    auto found = Find(name);
    if (found != end())
        return found->value;
    // With no match, an entry with the caller's spelling and an empty value is appended, and its
    // value is returned for assignment.
    m_headers.push_back({name, std::string()});
    return m_headers.back().value;
}

HttpHeaders& HttpHeaders::operator+=(const HttpHeaders& other)
{
    // By index: other may be this list.
    const std::size_t count = other.m_headers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The header is copied, not referenced, because when other is this list, operator[] may
        // append to the very list being read. Each name replaces the first matching value or is
        // appended, so two same-named entries in other leave only the later value.
        const HttpHeader header = other.m_headers[i];
        (*this)[header.name] = header.value;
    }
    return *this;
}

HttpHeaders HttpHeaders::operator+(const HttpHeaders& other) const
{
    HttpHeaders result(*this);
    result += other;
    return result;
}

HttpHeaders HttpHeaders::ApplyCookies(const HttpCookies& cookies) const
{
    HttpHeaders result(*this);
    if (cookies.empty())
        return result;
    // The existing Cookie header is found whatever its case, and the new pairs follow it: "a=1"
    // plus cookies {b: 2} gives "a=1; b=2". Writing through operator[] updates that same entry,
    // keeping its spelling, or appends "Cookie" when there was none.
    std::string value = result.GetHeader("cookie");
    const std::string fresh = UseHttpCookies(cookies);
    if (!value.empty() && !fresh.empty())
        value += "; ";
    value += fresh;
    result["Cookie"] = std::move(value);
    return result;
}

std::string GetHttpHeaderValue(const HttpHeaders& headers, const std::string& name)
{
    return headers.GetHeader(name);
}

std::string GetHttpHeaderValueRegex(const HttpHeaders& headers, const std::string& name, const std::string& pattern)
{
    return headers.GetHeaderRegex(name, pattern);
}

void ApplyHeaders(HttpHeaders& headers, const HttpHeaders& other)
{
    headers += other;
}

HttpHeaders ApplyCookies(const HttpHeaders& headers, const HttpCookies& cookies)
{
    return headers.ApplyCookies(cookies);
}

HttpCookies::HttpCookies(HttpCookie cookie)
{
    SetCookie(std::move(cookie));
}

std::optional<std::string> HttpCookies::GetValueOpt(const std::string& name) const
{
    const auto found = m_cookies.find(name);
    if (found == m_cookies.end())
        return std::nullopt;
    return found->second;
}

std::string HttpCookies::GetValue(const std::string& name) const
{
    return GetValueOpt(name).value_or(std::string());
}

void HttpCookies::SetCookie(std::string name, std::string value)
{
    // An empty value removes the name instead of storing it, and a non-empty one replaces any
    // earlier value.
    if (value.empty())
        m_cookies.erase(name);
    else
        m_cookies.insert_or_assign(std::move(name), std::move(value));
}

void HttpCookies::SetCookie(HttpCookie cookie)
{
    SetCookie(std::move(cookie.first), std::move(cookie.second));
}

HttpCookies& HttpCookies::operator+=(const HttpCookies& other)
{
    // Merging a jar into itself would change nothing, so it returns at once.
    if (&other == this)
        return *this;
    for (const auto& [name, value] : other.m_cookies)
        SetCookie(name, value);
    return *this;
}

HttpCookies HttpCookies::operator+(const HttpCookies& other) const
{
    HttpCookies result(*this);
    result += other;
    return result;
}

void MergeCookies(HttpCookies& cookies, const HttpCookies& other)
{
    cookies += other;
}

std::string UseHttpCookies(const HttpCookies& cookies)
{
    std::string value;
    // Pairs are joined with "; " in the map's iteration order, with no quoting.
    for (const auto& [name, cookie] : cookies) {
        if (!value.empty())
            value += "; ";
        value += name;
        value += '=';
        value += cookie;
    }
    return value;
}

HttpCookie ExtractHttpCookie(const std::string& text)
{
    std::size_t next = 0;
    return nextCookie(text, 0, next).value_or(HttpCookie());
}

HttpCookies ExtractHttpCookies(const std::string& text)
{
    HttpCookies cookies;
    std::size_t next = 0;
    // next serves both as the start and as the output position, so each call resumes after the
    // previous ';'. Attributes such as path=/ become entries too. The loop stops at the first
    // stretch of text without '='.
    while (next < text.size()) {
        auto cookie = nextCookie(text, next, next);
        if (!cookie)
            break;
        cookies.SetCookie(std::move(*cookie));
    }
    return cookies;
}

void ParseHttpCookies(const HttpHeaders& headers, HttpCookies& cookies)
{
    std::vector<HttpCookie> found;
    for (const auto& header : headers) {
        if (HttpHeaderNamesEqual(header.name, "Set-Cookie"))
            found.push_back(ExtractHttpCookie(header.value));
    }
    // Shortest value first: the longest value of a name wins, and a removal
    // never undoes a value set by the same response.
    std::stable_sort(found.begin(), found.end(),
                     [](const HttpCookie& a, const HttpCookie& b) { return a.second.size() < b.second.size(); });
    // Cookies already in the jar that this response does not mention are kept.
    for (auto& cookie : found)
        cookies.SetCookie(std::move(cookie));
}

HttpCookies ParseHttpCookies(const HttpHeaders& headers)
{
    HttpCookies cookies;
    ParseHttpCookies(headers, cookies);
    return cookies;
}

}  // namespace marlo::http
