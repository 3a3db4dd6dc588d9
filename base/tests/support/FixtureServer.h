#pragma once

// A web server for the tests of the network services: 127.0.0.1 on a free
// port, serving the files of a fixture folder. Any path may be scripted with
// a status, a delay, an empty or garbage body, or a dropped connection. Every
// request is recorded with its request line and headers in the order sent.

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace marlo::http::test {
class TestServer;
}

namespace marlo::test {

struct FixtureRequest {
    std::string line;    // "GET /collect?v=1 HTTP/1.1"
    std::string method;
    std::string target;  // path and query, as sent
    std::string path;    // target without the query
    std::string query;   // after "?", empty when none
    std::vector<std::pair<std::string, std::string>> headers;  // in order sent
    std::string body;

    // The first header of that name (any letter case); empty when missing.
    std::string header(const std::string& name) const;
    // Only the names, in order.
    std::vector<std::string> headerNames() const;
};

struct FixtureReply {
    enum class Body {
        File,     // the fixture file (file, or the request path under the folder)
        Text,     // text as it is
        Empty,    // no body at all (Content-Length: 0)
        Garbage,  // bytes that are no valid document of any kind
        Drop,     // the connection is reset before any answer
    };

    int status = 200;
    std::chrono::milliseconds delay{0};  // before the first byte of the answer
    Body body = Body::File;
    std::string file;  // relative to the folder; empty = the request path
    std::string text;
    std::vector<std::pair<std::string, std::string>> headers;

    static FixtureReply withStatus(int code)
    {
        FixtureReply r;
        r.status = code;
        r.body = Body::Empty;
        return r;
    }
    static FixtureReply withText(std::string text, int code = 200)
    {
        FixtureReply r;
        r.status = code;
        r.body = Body::Text;
        r.text = std::move(text);
        return r;
    }
    static FixtureReply of(Body body)
    {
        FixtureReply r;
        r.body = body;
        return r;
    }
    FixtureReply& after(std::chrono::milliseconds wait)
    {
        delay = wait;
        return *this;
    }
};

class FixtureServer {
public:
    // folder: where unscripted paths are looked up; may be empty (then only
    // scripted paths answer, everything else is 404).
    explicit FixtureServer(std::string folder = {});
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    // Scripts a path (without query); replaces an earlier script of it.
    void script(const std::string& path, FixtureReply reply);
    // Unscripted paths that name no file of the folder get this (404 by default).
    void scriptMissing(FixtureReply reply);

    unsigned short port() const;
    // "http://127.0.0.1:<port>" followed by target.
    std::string url(const std::string& target = {}) const;

    std::vector<FixtureRequest> requests() const;
    std::size_t requestCount() const;
    // Waits until at least count requests came, or the time ran out; true
    // when they came.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    void stop();

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::unique_ptr<marlo::http::test::TestServer> m_server;
};

}  // namespace marlo::test
