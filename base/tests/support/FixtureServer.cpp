/*
 * Implements FixtureServer on the TestServer kit. Every request reaches State::answer through the
 * fallback handler. answer parses the raw head into a FixtureRequest, records it under the mutex,
 * wakes waiters, and builds a reply from the path's script or otherwise from the fixture folder.
 * The state is shared through a shared_ptr, while the handler holds only a weak_ptr and answers
 * with a reset when the state is gone. script, scriptMissing, requests, requestCount and
 * waitForRequests take the same mutex as answer.
 */
#include "FixtureServer.h"

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <sstream>

#include <boost/algorithm/string/predicate.hpp>

#include "TestServer.h"

namespace marlo::test {

namespace http = marlo::http::test;

namespace {

std::string contentType(const std::string& path)
{
    // Suffixes are matched ignoring letter case, and the first listed match wins, e.g. "/feed.XML"
    // gives application/xml. Anything unlisted gives application/octet-stream.
    static const std::pair<const char*, const char*> types[] = {
        {".xml", "application/xml"}, {".json", "application/json"}, {".html", "text/html"},
        {".txt", "text/plain"},      {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".gif", "image/gif"},       {".zip", "application/zip"},   {".7z", "application/x-7z-compressed"},
    };
    for (const auto& [suffix, type] : types) {
        if (boost::algorithm::iends_with(path, suffix))
            return type;
    }
    return "application/octet-stream";
}

// Request line and header lines exactly as the client wrote them.
void parseHead(const std::string& raw, FixtureRequest& request)
{
    // Without a blank line, find returns npos and substr takes the whole text as the head.
    const auto headEnd = raw.find("\r\n\r\n");
    std::istringstream lines(raw.substr(0, headEnd));
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // getline splits only at \n, so the \r of each CRLF is removed here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            request.line = line;
            first = false;
            continue;
        }
        // Lines without a colon are skipped. The value is everything after the first colon, minus
        // leading blanks and tabs, e.g. "Host:  a:80" gives "Host" and "a:80".
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        auto value = line.substr(colon + 1);
        const auto start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        request.headers.emplace_back(line.substr(0, colon), value);
    }
}

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

std::string FixtureRequest::header(const std::string& name) const
{
    // Returns the first header whose name matches in any letter case.
    for (const auto& [n, v] : headers) {
        if (boost::algorithm::iequals(n, name))
            return v;
    }
    return {};
}

std::vector<std::string> FixtureRequest::headerNames() const
{
    std::vector<std::string> names;
    for (const auto& header : headers)
        names.push_back(header.first);
    return names;
}

struct FixtureServer::State {
    std::string folder;
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::map<std::string, FixtureReply> scripts;
    // The reply for unscripted paths whose file cannot be served. It is changed through
    // scriptMissing.
    FixtureReply missing = FixtureReply::withText("not found", 404);
    // Every request, in the order of arrival.
    std::vector<FixtureRequest> requests;

    http::Reply answer(const http::RecordedRequest& recorded)
    {
        FixtureRequest request;
        parseHead(recorded.raw, request);
        request.method = recorded.method;
        request.target = recorded.target;
        // The path runs up to the first "?" and the query follows it, e.g. "/collect?v=1" gives
        // "/collect" and "v=1".
        const auto mark = recorded.target.find('?');
        request.path = recorded.target.substr(0, mark);
        request.query = mark == std::string::npos ? std::string() : recorded.target.substr(mark + 1);
        request.body = recorded.body;

        FixtureReply reply;
        bool scripted = false;
        {
            // Recording and script lookup share one lock, and waiters are woken only after it is
            // released.
            std::lock_guard lock(mutex);
            requests.push_back(request);
            if (auto it = scripts.find(request.path); it != scripts.end()) {
                reply = it->second;
                scripted = true;
            }
        }
        arrived.notify_all();
        // An unscripted path gets a default reply: a File body with status 200 for the request
        // path.
        return build(request, scripted ? reply : FixtureReply{});
    }

    http::Reply build(const FixtureRequest& request, FixtureReply reply)
    {
        http::Reply out;
        std::string body;
        auto headers = reply.headers;
        switch (reply.body) {
        case FixtureReply::Body::Drop:
            // Two empty pieces with the delay between them and then a reset, so the client gets no
            // status line at all.
            out.pieces.push_back({});
            out.gap = reply.delay;
            out.pieces.push_back({});
            out.end = http::Reply::End::Reset;
            return out;
        case FixtureReply::Body::Empty:
            break;
        case FixtureReply::Body::Text:
            body = reply.text;
            break;
        case FixtureReply::Body::Garbage:
            // Starts like nothing any reader accepts and holds a NUL.
            body = std::string("\x01\xfe\xff<{[\0garbage]}>\x80", 18) + http::patternBytes(64, 7);
            headers.emplace_back("Content-Type", "application/octet-stream");
            break;
        case FixtureReply::Body::File: {
            // With no file set, the request path is looked up under the folder. A scripted file
            // name gets a leading "/".
            const auto name = reply.file.empty() ? request.path : "/" + reply.file;
            // With no folder, a path holding "..", or an unreadable file, the missing reply is
            // used instead. If that reply is itself a File body, it becomes a plain 404 text, so
            // the recursive build always ends.
            if (folder.empty() || name.find("..") != std::string::npos || !readFile(folder + name, body)) {
                std::lock_guard lock(mutex);
                reply = missing;
                if (reply.body == FixtureReply::Body::File)
                    reply = FixtureReply::withText("not found", 404);
                return build(request, reply);
            }
            headers.emplace_back("Content-Type", contentType(name));
            break;
        }
        }
        // An empty first piece lets the kit wait for the delay before the answer.
        out.pieces.push_back({});
        out.pieces.push_back(http::responseText(reply.status, headers, body));
        // The delay goes into the gap after the empty first piece.
        out.gap = reply.delay;
        out.end = http::Reply::End::Close;
        return out;
    }
};

FixtureServer::FixtureServer(std::string folder)
    : m_state(std::make_shared<State>())
    , m_server(std::make_unique<http::TestServer>("127.0.0.1"))
{
    m_state->folder = std::move(folder);
    std::weak_ptr<State> state = m_state;
    m_server->fallback([state](const http::RecordedRequest& request) {
        // The state is locked for each request. If it no longer exists, the connection is reset.
        if (auto alive = state.lock())
            return alive->answer(request);
        return http::Reply{{}, {}, http::Reply::End::Reset};
    });
}

FixtureServer::~FixtureServer()
{
    // Stops the server before the members are destroyed.
    stop();
}

void FixtureServer::script(const std::string& path, FixtureReply reply)
{
    std::lock_guard lock(m_state->mutex);
    // A later script for the same path replaces the earlier one.
    m_state->scripts[path] = std::move(reply);
}

void FixtureServer::scriptMissing(FixtureReply reply)
{
    std::lock_guard lock(m_state->mutex);
    m_state->missing = std::move(reply);
}

unsigned short FixtureServer::port() const
{
    return m_server->port();
}

std::string FixtureServer::url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + target;
}

std::vector<FixtureRequest> FixtureServer::requests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

std::size_t FixtureServer::requestCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests.size();
}

bool FixtureServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_state->mutex);
    // The predicate is checked again on each wake-up. When the time runs out it is checked once
    // more, so false means fewer than count requests arrived.
    return m_state->arrived.wait_for(lock, limit, [&] { return m_state->requests.size() >= count; });
}

void FixtureServer::stop()
{
    m_server->stop();
}

}  // namespace marlo::test
