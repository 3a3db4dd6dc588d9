#include <gtest/gtest.h>

#include <boost/beast/http/error.hpp>
#include <boost/make_shared.hpp>
#include <boost/system/system_error.hpp>

#include <marlo/http/HttpDecompressor.h>
#include <marlo/http/HttpErrors.h>

#include "RecordingOutput.h"
#include "TestServer.h"

namespace marlo::http {
namespace {

using test::gzipped;
using test::patternBytes;
using test::rawDeflated;
using test::RecordingOutput;
using test::zlibbed;

// Writes the body in pieces of the given size, then ends the body.
std::string decode(HttpDecompressor& pipeline, const RecordingOutput& out, const std::string& body,
                   std::size_t piece = 1000)
{
    for (std::size_t at = 0; at < body.size(); at += piece) {
        const auto n = std::min(piece, body.size() - at);
        EXPECT_EQ(pipeline.write(n, body.data() + at), n);
    }
    pipeline.flush();
    pipeline.finish();
    return out.data;
}

// The code a failed decode throws; success when nothing is thrown.
boost::system::error_code decodeFailure(HttpDecompressor& pipeline, const RecordingOutput& out, const std::string& body)
{
    try {
        decode(pipeline, out, body);
    } catch (const boost::system::system_error& error) {
        return error.code();
    }
    return {};
}

TEST(HttpDecompressor, ChoosesDecodersFromTheCodingList)
{
    const std::string text = patternBytes(20000);
    struct Case {
        std::string codings;
        std::string body;
    };
    const Case cases[] = {
        {"gzip", gzipped(text)},
        {"GZip", gzipped(text)},
        {"x-gzip", gzipped(text)},
        {" ,, gzip , ", gzipped(text)},
        {"deflate", zlibbed(text)},
        // Bare deflate data, as many servers send for "deflate".
        {"deflate", rawDeflated(text)},
        {"Deflate, deflate", rawDeflated(zlibbed(text))},
        {"identity", text},
        {"", text},
        // Listed in the order applied: deflate was applied last.
        {"gzip, deflate", zlibbed(gzipped(text))},
        {"deflate,gzip", gzipped(zlibbed(text))},
        {"identity, gzip", gzipped(text)},
        {"deflate, gzip, deflate", zlibbed(gzipped(rawDeflated(text)))},
        {"gzip, gzip, gzip, gzip, gzip", gzipped(gzipped(gzipped(gzipped(gzipped(text)))))},
        // Two gzip members in a row are one body.
        {"gzip", gzipped(text.substr(0, 5000)) + gzipped(text.substr(5000))},
        // A parameter, or a second token without a comma, ends the list.
        {"gzip;q=1, br", gzipped(text)},
        {"gzip deflate", gzipped(text)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("codings: '" + c.codings + "'");
        auto out = boost::make_shared<RecordingOutput>();
        auto pipeline = HttpDecompressor::create(c.codings, out);
        ASSERT_TRUE(pipeline);
        EXPECT_EQ(decode(*pipeline, *out, c.body), text);
    }
}

TEST(HttpDecompressor, RefusesUnknownCodings)
{
    // Six codings are more than any server needs; identity does not count.
    for (const char* codings : {"br", "gzip, br", "compress", "zstd,identity", "gzip,gzip,gzip,gzip,gzip,gzip",
                                "deflate, gzip, deflate, gzip, deflate, gzip"}) {
        SCOPED_TRACE(codings);
        EXPECT_FALSE(HttpDecompressor::create(codings, boost::make_shared<RecordingOutput>()));
    }
    EXPECT_TRUE(HttpDecompressor::create("identity, gzip, gzip, gzip, identity, gzip, gzip", nullptr));
}

TEST(HttpDecompressor, DecodesWhateverTheWritesSplitting)
{
    const std::string text = patternBytes(3000, 7);
    const std::string body = gzipped(text);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{128}, std::size_t{129}, body.size()}) {
        SCOPED_TRACE(piece);
        auto out = boost::make_shared<RecordingOutput>();
        auto pipeline = HttpDecompressor::create("gzip", out);
        EXPECT_EQ(decode(*pipeline, *out, body, piece), text);
    }
}

TEST(HttpDecompressor, BodyCutShortIsAnErrorAtItsEnd)
{
    const std::string text = patternBytes(50000, 3);
    struct Case {
        const char* name;
        std::string codings;
        std::string body;
    };
    const std::string gz = gzipped(text);
    const std::string zl = zlibbed(text);
    const Case cases[] = {
        {"gzip inside the data", "gzip", gz.substr(0, gz.size() / 2)},
        {"gzip without its trailer", "gzip", gz.substr(0, gz.size() - 8)},
        {"gzip header only", "gzip", gz.substr(0, 10)},
        {"deflate inside the data", "deflate", zl.substr(0, zl.size() / 2)},
        {"deflate without its check", "deflate", zl.substr(0, zl.size() - 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = boost::make_shared<RecordingOutput>();
        auto pipeline = HttpDecompressor::create(c.codings, out);
        EXPECT_EQ(decodeFailure(*pipeline, *out, c.body), error::client::bad_content_coding);
    }
}

TEST(HttpDecompressor, EmptyBodyIsNoError)
{
    for (const char* codings : {"gzip", "deflate"}) {
        auto out = boost::make_shared<RecordingOutput>();
        auto pipeline = HttpDecompressor::create(codings, out);
        EXPECT_NO_THROW(decode(*pipeline, *out, ""));
        EXPECT_EQ(out->data, "");
    }
}

TEST(HttpDecompressor, CorruptDataThrowsWhileWriting)
{
    const std::string text = patternBytes(50000, 5);
    std::string garbage = gzipped(text);
    garbage[garbage.size() / 2] ^= 0x55;
    garbage[garbage.size() / 2 + 1] ^= 0x55;
    auto out = boost::make_shared<RecordingOutput>();
    auto pipeline = HttpDecompressor::create("gzip", out);
    EXPECT_EQ(decodeFailure(*pipeline, *out, garbage), error::client::bad_content_coding);

    out = boost::make_shared<RecordingOutput>();
    pipeline = HttpDecompressor::create("deflate", out);
    EXPECT_EQ(decodeFailure(*pipeline, *out, std::string(100, '\xff')), error::client::bad_content_coding);
}

TEST(HttpDecompressor, CapsTheDecodedBytes)
{
    // A small body that inflates far beyond the cap.
    const std::string bomb = gzipped(std::string(1 << 20, 'a'));
    ASSERT_LT(bomb.size(), 4096u);
    auto out = boost::make_shared<RecordingOutput>();
    auto pipeline = HttpDecompressor::create("gzip", out, 10000);
    try {
        decode(*pipeline, *out, bomb);
        FAIL() << "no error past the cap";
    } catch (const boost::system::system_error& error) {
        EXPECT_EQ(error.code(), boost::beast::http::error::body_limit);
    }
    EXPECT_LE(out->data.size(), 10000u);

    out = boost::make_shared<RecordingOutput>();
    pipeline = HttpDecompressor::create("gzip", out, 1 << 20);
    EXPECT_EQ(decode(*pipeline, *out, bomb).size(), 1u << 20);
}

// Every decoder of a nested body is held to the cap, also one whose output
// the next decoder shrinks again: otherwise a small body could keep the
// decoders busy for hours.
TEST(HttpDecompressor, CapsEveryNestedDecoder)
{
    const std::string inner = std::string(4 << 20, 'a');
    struct Case {
        const char* name;
        std::string codings;
        std::string body;
    };
    const Case cases[] = {
        {"the last decoder", "deflate, gzip", gzipped(zlibbed(inner))},
        // The inner coding expands to megabytes that decode to very little.
        {"a middle decoder", "gzip, deflate, gzip", gzipped(zlibbed(gzipped(std::string(1 << 20, 'b')) + inner))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = boost::make_shared<RecordingOutput>();
        auto pipeline = HttpDecompressor::create(c.codings, out, 1 << 20);
        try {
            decode(*pipeline, *out, c.body);
            FAIL() << "no error past the cap";
        } catch (const boost::system::system_error& error) {
            EXPECT_EQ(error.code(), boost::beast::http::error::body_limit);
        }
        EXPECT_LE(out->data.size(), 1u << 20);
    }
}

// Queued bytes wait for decodeSome, which decodes a bounded slice at a time.
TEST(HttpDecompressor, DecodesQueuedBytesInSlices)
{
    const std::string text = patternBytes(8 << 20, 3);
    const std::string body = gzipped(gzipped(text));
    auto out = boost::make_shared<RecordingOutput>();
    auto pipeline = HttpDecompressor::create("gzip, gzip", out);
    pipeline->queue(body.size(), body.data());
    EXPECT_EQ(out->data.size(), 0u);
    int slices = 0;
    while (pipeline->pending()) {
        const auto before = out->data.size();
        pipeline->decodeSome();
        EXPECT_LT(out->data.size() - before, text.size());
        ++slices;
    }
    EXPECT_GT(slices, 1);
    pipeline->finish();
    EXPECT_TRUE(out->data == text);
}

TEST(HttpDecompressor, ClosesTheOutputOnceWhenDestroyed)
{
    for (bool finished : {false, true}) {
        auto out = boost::make_shared<RecordingOutput>();
        {
            auto pipeline = HttpDecompressor::create("gzip", out);
            const auto body = gzipped("hello");
            pipeline->write(body.size(), body.data());
            if (finished)
                pipeline->finish();
        }
        EXPECT_EQ(out->data, "hello");
        EXPECT_EQ(out->closes, 1);
    }
}

}  // namespace
}  // namespace marlo::http
