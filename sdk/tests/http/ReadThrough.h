/*
 * Connects a pair of test streams and preloads the client side with the response. It runs
 * ReadHeadersCoro to completion, then calls asyncReadSome repeatedly, running the io_context for
 * each call and recording every result. MemoryOwner needs its weak self set right after
 * make_shared and before any coroutine starts, because trackingPtr locks it. Body reads are
 * attempted only after the header stage has finished without error.
 */
#pragma once

// Drives the header and body coroutines over Beast's in-memory test stream:
// what the client wrote, what it parsed and how each read ended.

#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/beast/_experimental/test/stream.hpp>
#include <boost/make_shared.hpp>

#include <marlo/http/HttpHeaders.h>
#include <marlo/http/detail/HttpBase.h>

namespace marlo::http::test {

// header holds the code from the header stage, written the bytes the client sent, and reads the
// code and byte count of each body read in order.
struct ReadOutcome {
    boost::system::error_code header;
    std::string written;
    unsigned status = 0;
    HttpHeaders fields;  // the response header's fields, in order
    std::string body;
    std::vector<std::pair<boost::system::error_code, std::size_t>> reads;
};

class MemoryOwner : public detail::HttpBase {
public:
    explicit MemoryOwner(const detail::OptionTree& options) : HttpBase(options, nullptr) {}
    // self is weak so the owner does not keep itself alive; once it has expired, lock returns an
    // empty pointer.
    boost::shared_ptr<HttpBase> trackingPtr() override { return self.lock(); }
    boost::weak_ptr<MemoryOwner> self;
};

// The response arrives readSize bytes at a time (0: all at once); the body is
// read into buffers of bufferSize bytes.
inline ReadOutcome readThrough(std::string_view response, std::size_t readSize, std::size_t bufferSize,
                               detail::OptionTree options = {}, std::size_t maxReads = 100000)
{
    using Stream = boost::beast::test::stream;
    boost::asio::io_context io;
    Stream client(io), server(io);
    client.connect(server);
    if (readSize > 0)
        client.read_size(readSize);
    // The response is queued as the client's input, and closing the server side makes the client's
    // reads end once those bytes are used up instead of waiting.
    client.append(response);
    server.close();

    // A host is supplied only when the caller's options give none.
    if (!options.get_optional<std::string>("host"))
        options.put("host", "example.test");
    auto owner = boost::make_shared<MemoryOwner>(options);
    owner->self = owner;
    owner->m_transparent = true;

    ReadOutcome outcome;
    bool headerDone = false;
    {
        detail::HttpBase::Lock lock(owner->m_mutex);
        auto done = [&](boost::system::error_code ec) {
            outcome.header = ec;
            headerDone = true;
        };
        // The coroutine is started while the lock is held; done records its code, and io.run below
        // drives it to completion.
        detail::HttpBase::ReadHeadersCoro<Stream, decltype(done)>(done, client, owner, lock, "/", nullptr);
    }
    io.run();
    outcome.written = std::string(server.str());
    // If the header failed or never finished, the outcome is returned without any body reads.
    if (!headerDone || outcome.header)
        return outcome;
    outcome.status = owner->status();
    for (const auto& field : owner->headers())
        outcome.fields.add(std::string(field.name_string()), std::string(field.value()));

    std::vector<char> buffer(bufferSize);
    // maxReads bounds the loop. restart is needed because the previous run stopped once it ran out
    // of work.
    while (outcome.reads.size() < maxReads) {
        io.restart();
        std::pair<boost::system::error_code, std::size_t> result;
        {
            detail::HttpBase::Lock lock(owner->m_mutex);
            owner->asyncReadSome(lock, client, boost::asio::buffer(buffer),
                                 [&](boost::system::error_code ec, std::size_t n) { result = {ec, n}; });
        }
        io.run();
        outcome.reads.push_back(result);
        // Bytes are kept even when the read reports an error, such as the 3 bytes that come with
        // partial_message.
        outcome.body.append(buffer.data(), result.second);
        // Only need_buffer means more body is waiting; eof or any error ends the loop.
        if (result.first != boost::beast::http::error::need_buffer)
            break;
    }
    return outcome;
}

}  // namespace marlo::http::test
