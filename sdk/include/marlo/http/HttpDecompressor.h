#pragma once

// Undoes the content codings of a response ("Content-Encoding") on its way
// into the transfer's output.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include <boost/shared_ptr.hpp>

#include <marlo/http/OutputStream.h>

namespace marlo::http {

class HttpDecompressor : public OutputStream {
public:
    static constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
    // More codings than this on one body are refused.
    static constexpr std::size_t maxCodings = 5;

    // One decoder per listed coding, the last listed undone first; gzip,
    // x-gzip, deflate (zlib data or bare deflate data) and identity are known.
    // An empty pointer when a coding is not supported or there are too many.
    // More than maxDecodedBytes out of any decoder makes the call that decodes
    // throw boost::system::system_error with Beast's body_limit; corrupt data
    // throws it with error::client::bad_content_coding.
    static boost::shared_ptr<HttpDecompressor> create(std::string_view codings,
                                                      boost::shared_ptr<OutputStream> output,
                                                      std::uint64_t maxDecodedBytes = unlimited);

    // write decodes all it is given before it returns. For a caller that must
    // stay responsive, queue takes bytes without decoding them, and
    // decodeSome decodes a bounded slice while pending says work remains.
    virtual void queue(std::uint64_t count, const char* bytes) = 0;
    virtual bool pending() const = 0;
    virtual void decodeSome() = 0;

    // Ends the decoding at the end of the body: throws (bad_content_coding)
    // when the compressed data stopped short of their end. Nothing written at
    // all is no error.
    virtual void finish() = 0;
};

}  // namespace marlo::http
