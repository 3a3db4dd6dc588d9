#include <marlo/http/HttpDecompressor.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/system/system_error.hpp>
#include <boost/throw_exception.hpp>

#include <zlib.h>

#include <marlo/http/HttpErrors.h>

namespace marlo::http {
namespace detail {

namespace {

[[noreturn]] void overTheCap()
{
    boost::throw_exception(boost::system::system_error(boost::beast::http::error::body_limit),
                           BOOST_CURRENT_LOCATION);
}

[[noreturn]] void corrupt(const char* what)
{
    boost::throw_exception(boost::system::system_error(error::client::bad_content_coding, what),
                           BOOST_CURRENT_LOCATION);
}

// A zlib stream starts with a method byte of 8 (deflate), a window of at most
// 32 KiB, and a check that makes the first two bytes a multiple of 31.
bool hasZlibHeader(unsigned char first, unsigned char second)
{
    return (first & 0x0f) == 8 && (first >> 4) <= 7 && ((first << 8) | second) % 31 == 0;
}

}  // namespace

// One coding undone: bytes in, decoded bytes out, never more in total than
// the cap.
class DecodeStage {
public:
    enum class Kind { Gzip, Deflate };

    DecodeStage(Kind kind, std::uint64_t cap) : m_kind(kind), m_cap(cap) {}
    ~DecodeStage()
    {
        if (m_started)
            inflateEnd(&m_zlib);
    }
    DecodeStage(const DecodeStage&) = delete;
    DecodeStage& operator=(const DecodeStage&) = delete;

    void queue(const char* bytes, std::size_t count)
    {
        if (m_ended || count == 0)
            return;
        m_input.append(bytes, count);
        m_received = true;
    }

    // Whether step can make progress with what is queued.
    bool ready() const
    {
        if (m_ended || m_taken == m_input.size())
            return false;
        // A deflate stream's format shows in its first two bytes.
        return m_started || m_kind == Kind::Gzip || m_input.size() - m_taken >= 2;
    }

    // Decodes some queued bytes into out (appended); returns the bytes
    // consumed plus the bytes produced.
    std::size_t step(std::string& out, std::size_t room)
    {
        if (!m_started)
            start();
        if (m_betweenMembers && !nextMember())
            return 1;
        const auto before = out.size();
        out.resize(before + room);
        m_zlib.next_in = reinterpret_cast<Bytef*>(m_input.data() + m_taken);
        m_zlib.avail_in = static_cast<uInt>(std::min<std::size_t>(m_input.size() - m_taken, 1u << 30));
        m_zlib.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        m_zlib.avail_out = static_cast<uInt>(room);
        const auto availIn = m_zlib.avail_in;
        const int result = inflate(&m_zlib, Z_NO_FLUSH);
        const std::size_t consumed = availIn - m_zlib.avail_in;
        const std::size_t produced = room - m_zlib.avail_out;
        out.resize(before + produced);
        m_taken += consumed;
        m_produced += produced;
        if (m_produced > m_cap)
            overTheCap();
        if (result == Z_STREAM_END) {
            endOfStream();
        } else if (result == Z_BUF_ERROR) {
            // No progress possible: the input is used up (more may follow).
            if (consumed == 0 && produced == 0 && m_zlib.avail_in != 0 && m_zlib.avail_out != 0)
                corrupt("deflate data stalled");
        } else if (result != Z_OK) {
            corrupt(m_zlib.msg ? m_zlib.msg : "corrupt compressed data");
        }
        compact();
        return consumed + produced;
    }

    // At the end of the body: a stream that began must have ended.
    void finish() const
    {
        if (m_received && !m_ended && !m_betweenMembers)
            corrupt("compressed data cut short");
    }

private:
    void start()
    {
        int windowBits = 15 + 16;  // gzip only
        if (m_kind == Kind::Deflate) {
            const auto first = static_cast<unsigned char>(m_input[m_taken]);
            const auto second = static_cast<unsigned char>(m_input[m_taken + 1]);
            // Servers send "deflate" both as zlib data and as bare deflate
            // data; both decode, as they do elsewhere.
            windowBits = hasZlibHeader(first, second) ? 15 : -15;
        }
        m_zlib = z_stream();
        if (inflateInit2(&m_zlib, windowBits) != Z_OK)
            throw std::bad_alloc();
        m_started = true;
    }

    void endOfStream()
    {
        if (m_kind == Kind::Gzip) {
            m_betweenMembers = true;
            return;
        }
        // Anything after the end of the data is ignored.
        m_ended = true;
        m_input.clear();
        m_taken = 0;
    }

    // Several gzip members in a row are one body; bytes after the last
    // member that start none are ignored.
    bool nextMember()
    {
        if (static_cast<unsigned char>(m_input[m_taken]) == 0x1f) {
            inflateReset(&m_zlib);
            m_betweenMembers = false;
            return true;
        }
        m_ended = true;
        m_input.clear();
        m_taken = 0;
        return false;
    }

    void compact()
    {
        if (m_taken == m_input.size()) {
            m_input.clear();
            m_taken = 0;
        } else if (m_taken > (64u << 10)) {
            m_input.erase(0, m_taken);
            m_taken = 0;
        }
    }

    Kind m_kind;
    std::uint64_t m_cap;
    z_stream m_zlib{};
    bool m_started = false;
    bool m_ended = false;
    bool m_betweenMembers = false;
    bool m_received = false;
    std::string m_input;
    std::size_t m_taken = 0;
    std::uint64_t m_produced = 0;
};

class PipelineStreamImpl final : public HttpDecompressor {
public:
    PipelineStreamImpl() = default;

    // Bytes queued and not decoded go with the pipeline: a transfer that
    // ended early wants no more work done for it.
    ~PipelineStreamImpl() override
    {
        try {
            if (m_output)
                m_output->close();
        } catch (...) {
        }
    }

    std::uint64_t write(std::uint64_t count, const char* bytes) override
    {
        queue(count, bytes);
        drain();
        return count;
    }

    void close() override { flush(); }

    void flush() override
    {
        drain();
        if (m_output)
            m_output->flush();
    }

    void queue(std::uint64_t count, const char* bytes) override
    {
        if (count == 0)
            return;
        m_written += count;
        if (m_stages.empty())
            return deliver(bytes, static_cast<std::size_t>(count));
        m_stages.front()->queue(bytes, static_cast<std::size_t>(count));
    }

    bool pending() const override
    {
        return std::any_of(m_stages.begin(), m_stages.end(), [](const auto& stage) { return stage->ready(); });
    }

    void decodeSome() override
    {
        // Bytes moved per slice, in and out of every stage: a bound on the
        // work before the executor serves others again.
        constexpr std::size_t sliceBudget = 4u << 20;
        std::size_t spent = 0;
        while (spent < sliceBudget && stepOnce(spent)) {
        }
    }

    void finish() override
    {
        if (m_written == 0 || m_finished)
            return;
        m_finished = true;
        flush();
        for (const auto& stage : m_stages)
            stage->finish();
    }

    void addStage(DecodeStage::Kind kind, std::uint64_t cap)
    {
        m_stages.push_back(std::make_unique<DecodeStage>(kind, cap));
    }

    void setOutput(boost::shared_ptr<OutputStream> output, std::uint64_t cap)
    {
        m_output = std::move(output);
        m_cap = cap;
    }

private:
    void drain()
    {
        std::size_t spent = 0;
        while (stepOnce(spent)) {
        }
    }

    // One step of the stage nearest the output that can move: what lies
    // between two stages stays within one step's output.
    bool stepOnce(std::size_t& spent)
    {
        constexpr std::size_t room = 64u << 10;
        for (std::size_t i = m_stages.size(); i-- > 0;) {
            auto& stage = *m_stages[i];
            if (!stage.ready())
                continue;
            m_chunk.clear();
            spent += stage.step(m_chunk, room);
            if (i + 1 < m_stages.size())
                m_stages[i + 1]->queue(m_chunk.data(), m_chunk.size());
            else
                deliver(m_chunk.data(), m_chunk.size());
            return true;
        }
        return false;
    }

    void deliver(const char* bytes, std::size_t count)
    {
        if (count == 0 || !m_output)
            return;
        if (count > m_cap - m_delivered)
            overTheCap();
        m_delivered += m_output->write(count, bytes);
    }

    std::vector<std::unique_ptr<DecodeStage>> m_stages;
    boost::shared_ptr<OutputStream> m_output;
    std::uint64_t m_cap = unlimited;
    std::uint64_t m_delivered = 0;
    std::uint64_t m_written = 0;
    bool m_finished = false;
    std::string m_chunk;
};

}  // namespace detail

namespace {

bool isCodingTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The tokens of a comma-separated list; the walk ends quietly at the first
// character that fits no list (a parameter, two tokens without a comma).
std::vector<std::string_view> codingTokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    bool needComma = false;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == ',') {
            needComma = false;
            ++i;
        } else if (isCodingTokenChar(c)) {
            if (needComma)
                break;
            const std::size_t start = i;
            while (i < text.size() && isCodingTokenChar(text[i]))
                ++i;
            tokens.push_back(text.substr(start, i - start));
            needComma = true;
        } else {
            break;
        }
    }
    return tokens;
}

}  // namespace

boost::shared_ptr<HttpDecompressor> HttpDecompressor::create(std::string_view codings,
                                                             boost::shared_ptr<OutputStream> output,
                                                             std::uint64_t maxDecodedBytes)
{
    using Kind = detail::DecodeStage::Kind;
    auto pipeline = boost::shared_ptr<detail::PipelineStreamImpl>(new detail::PipelineStreamImpl);
    // Codings are listed in the order they were applied: the last one is
    // undone first, so it meets the data first.
    auto tokens = codingTokens(codings);
    std::size_t decoders = 0;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const auto token = *it;
        if (boost::beast::iequals(token, "identity"))
            continue;
        // Nesting adds nothing a server needs, only work for us.
        if (++decoders > maxCodings)
            return {};
        if (boost::beast::iequals(token, "gzip") || boost::beast::iequals(token, "x-gzip"))
            pipeline->addStage(Kind::Gzip, maxDecodedBytes);
        else if (boost::beast::iequals(token, "deflate"))
            pipeline->addStage(Kind::Deflate, maxDecodedBytes);
        else
            return {};
    }
    if (output)
        pipeline->setOutput(std::move(output), maxDecodedBytes);
    return pipeline;
}

}  // namespace marlo::http
