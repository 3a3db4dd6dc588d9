#include <marlo/http/HttpDecompressor.h>

#include <ios>
#include <string>
#include <utility>
#include <vector>

#include <boost/beast/http/error.hpp>
#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/filter/gzip.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <boost/system/system_error.hpp>
#include <boost/throw_exception.hpp>

namespace marlo::http {
namespace detail {

// The end of the chain: forwards to the transfer's output and counts what
// reaches it.
class stream_sink {
public:
    using char_type = char;
    struct category : boost::iostreams::sink_tag, boost::iostreams::closable_tag, boost::iostreams::flushable_tag {};

    stream_sink(boost::shared_ptr<OutputStream> output, std::uint64_t limit)
        : m_output(std::move(output)), m_limit(limit), m_closed(std::make_shared<bool>(false))
    {
    }

    std::streamsize write(const char* bytes, std::streamsize count)
    {
        const auto n = static_cast<std::uint64_t>(count);
        if (n > m_limit - *m_total)
            boost::throw_exception(boost::system::system_error(boost::beast::http::error::body_limit),
                                   BOOST_CURRENT_LOCATION);
        const auto taken = m_output->write(n, bytes);
        *m_total += taken;
        return static_cast<std::streamsize>(taken);
    }

    bool flush()
    {
        m_output->flush();
        return true;
    }

    // The chain may close its sink on several roads; the output hears it once.
    void close()
    {
        if (*m_closed)
            return;
        *m_closed = true;
        m_output->close();
    }

private:
    boost::shared_ptr<OutputStream> m_output;
    std::uint64_t m_limit;
    // Shared: Boost.Iostreams stores copies of the sink.
    std::shared_ptr<std::uint64_t> m_total = std::make_shared<std::uint64_t>(0);
    std::shared_ptr<bool> m_closed;
};

class PipelineStreamImpl final : public HttpDecompressor {
public:

    ~PipelineStreamImpl() override
    {
        try {
            if (m_chain.is_complete())
                m_chain.strict_sync();
        } catch (...) {
        }
        try {
            m_chain.reset();
        } catch (...) {
        }
    }

    std::uint64_t write(std::uint64_t count, const char* bytes) override
    {
        m_written += count;
        m_chain.write(bytes, static_cast<std::streamsize>(count));
        return count;
    }

    void close() override { flush(); }

    void flush() override { m_chain.flush(); }

    void finish() override
    {
        if (m_written == 0 || m_finished)
            return;
        m_finished = true;
        m_chain.flush();
        // Closing runs every decoder's end check: a stream cut before its end
        // or trailer throws here instead of passing for a whole body.
        m_chain.pop();
    }

    boost::iostreams::filtering_ostream m_chain;

private:
    std::uint64_t m_written = 0;
    bool m_finished = false;
};

}  // namespace detail

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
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
        } else if (isTokenChar(c)) {
            if (needComma)
                break;
            const std::size_t start = i;
            while (i < text.size() && isTokenChar(text[i]))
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
    namespace io = boost::iostreams;
    auto pipeline = boost::shared_ptr<detail::PipelineStreamImpl>(new detail::PipelineStreamImpl);
    // Codings are listed in the order they were applied: the last one is
    // undone first, so it meets the data first.
    auto tokens = codingTokens(codings);
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const auto token = *it;
        if (equalsNoCase(token, "gzip") || equalsNoCase(token, "x-gzip"))
            pipeline->m_chain.push(io::gzip_decompressor(15, 4096));
        else if (equalsNoCase(token, "deflate"))
            pipeline->m_chain.push(io::zlib_decompressor(io::zlib_params(), 4096));
        else if (!equalsNoCase(token, "identity"))
            return {};
    }
    if (output) {
        pipeline->m_chain.push(detail::stream_sink(std::move(output), maxDecodedBytes));
        // Decoding errors reach the caller of write as the filters' own
        // exceptions.
        pipeline->m_chain.exceptions(std::ios::badbit);
    }
    return pipeline;
}

}  // namespace marlo::http
