#pragma once

// Undoes the content codings of a response ("Content-Encoding") on its way
// into the transfer's output.

#include <cstdint>
#include <limits>
#include <string_view>

#include <boost/shared_ptr.hpp>

#include <marlo/http/OutputStream.h>

namespace marlo::http {

class HttpDecompressor : public OutputStream {
public:
    static constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

    // One decoder per listed coding, the last listed undone first; gzip,
    // x-gzip, deflate (zlib format) and identity are known. An empty pointer
    // when a coding is not supported. Decoded bytes beyond maxDecodedBytes make
    // write or flush throw boost::system::system_error with Beast's body_limit.
    static boost::shared_ptr<HttpDecompressor> create(std::string_view codings,
                                                      boost::shared_ptr<OutputStream> output,
                                                      std::uint64_t maxDecodedBytes = unlimited);

    // Ends the decoding at the end of the body: throws when the compressed data
    // stopped short of its end. Nothing written at all is no error.
    virtual void finish() = 0;
};

}  // namespace marlo::http
