/*
 * Builds small animated PNG, WebP and GIF files in memory, one flat colour per frame. The PNG is
 * put together by hand: put32 and put16 write big-endian integers, chunk wraps each payload with
 * its length and CRC, and flatFrame supplies each frame's deflated rows; the WebP goes through
 * libwebp's animation encoder and the GIF is written out byte by byte. colourOf gives frame n the
 * same colour in the PNG and the WebP, and zlib or libwebp failures are thrown as
 * std::runtime_error.
 */
#include "AnimatedPictures.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

namespace marlo::test {

namespace {

// Frame 0 gives (20, 200, 90), frame 1 (80, 150, 160), frame 2 (140, 100, 90). Values outside 0 to
// 255 wrap modulo 256, and red moves by 60 from one frame to the next, so neighbouring frames
// never share a colour.
std::array<std::uint8_t, 3> colourOf(int frame)
{
    return {static_cast<std::uint8_t>(60 * frame + 20), static_cast<std::uint8_t>(200 - 50 * frame),
            static_cast<std::uint8_t>(90 + 70 * (frame % 2))};
}

void put32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void chunk(Bytes& out, const char* type, const Bytes& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so counting starts at the type.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Filter byte 0 before every row, deflated.
Bytes flatFrame(int frame, int width, int height)
{
    const auto colour = colourOf(frame);
    Bytes rows;
    // Each row takes 1 + 3 × width bytes, so a 4-pixel-wide frame has 13-byte rows.
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; ++x)
            rows.insert(rows.end(), colour.begin(), colour.end());
    }
    // compressBound is the most compress can write, so the buffer never runs short. compress
    // stores the real size back into length, and the resize below trims to it. The zlib stream is
    // the form PNG image data takes.
    uLongf length = compressBound(static_cast<uLong>(rows.size()));
    Bytes deflated(length);
    if (compress(deflated.data(), &length, rows.data(), static_cast<uLong>(rows.size())) != Z_OK)
        throw std::runtime_error("animatedPng: deflate failed");
    deflated.resize(length);
    return deflated;
}

}  // namespace

Bytes animatedPng(int frames, int width, int height)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", header);

    Bytes control;
    put32(control, static_cast<std::uint32_t>(frames));
    put32(control, 0);  // plays for ever
    chunk(out, "acTL", control);

    // fcTL and fdAT share one running sequence number. With three frames the fcTLs get 0, 1 and 3
    // and the fdATs get 2 and 4, while the first frame's IDAT carries none.
    std::uint32_t sequence = 0;
    for (int frame = 0; frame < frames; ++frame) {
        Bytes frameControl;
        put32(frameControl, sequence++);
        put32(frameControl, static_cast<std::uint32_t>(width));
        put32(frameControl, static_cast<std::uint32_t>(height));
        put32(frameControl, 0);
        put32(frameControl, 0);
        put16(frameControl, 1);   // a tenth of a second
        put16(frameControl, 10);
        frameControl.insert(frameControl.end(), {0, 0});
        chunk(out, "fcTL", frameControl);

        const Bytes data = flatFrame(frame, width, height);
        // Later frames go in fdAT, whose payload is the sequence number followed by the same kind
        // of deflated data.
        if (frame == 0) {
            chunk(out, "IDAT", data);
        } else {
            Bytes frameData;
            put32(frameData, sequence++);
            frameData.insert(frameData.end(), data.begin(), data.end());
            chunk(out, "fdAT", frameData);
        }
    }
    chunk(out, "IEND", {});
    return out;
}

Bytes animatedWebP(int frames, int width, int height)
{
    WebPAnimEncoderOptions options;
    WebPConfig config;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config))
        throw std::runtime_error("animatedWebP: libwebp version mismatch");
    config.lossless = 1;
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
    if (!encoder)
        throw std::runtime_error("animatedWebP: no encoder");
    int timestamp = 0;
    bool added = true;
    // Timestamps are in milliseconds: 0, 100, 200 and so on. The loop stops at the first frame
    // that cannot be allocated or added.
    for (int frame = 0; frame < frames && added; ++frame, timestamp += 100) {
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.use_argb = 1;
        picture.width = width;
        picture.height = height;
        if (!WebPPictureAlloc(&picture)) {
            added = false;
            break;
        }
        const auto colour = colourOf(frame);
        // Opaque alpha over the frame's RGB, so frame 0 gives 0xFF14C85A.
        const std::uint32_t argb = 0xFF000000u | std::uint32_t{colour[0]} << 16 | std::uint32_t{colour[1]} << 8 |
                                   colour[2];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.argb[y * picture.argb_stride + x] = argb;
        added = WebPAnimEncoderAdd(encoder, &picture, timestamp, &config) != 0;
        WebPPictureFree(&picture);
    }
    WebPData data;
    WebPDataInit(&data);
    // Adding a null frame ends the animation, and its timestamp sets the last frame's duration to
    // 100 ms. Assembly runs only if every earlier step succeeded.
    added = added && WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr) &&
            WebPAnimEncoderAssemble(encoder, &data);
    // The encoder is deleted before the failure check, so it is freed on both paths. The bytes
    // stay owned by data until they are copied out and WebPDataClear releases them.
    WebPAnimEncoderDelete(encoder);
    if (!added)
        throw std::runtime_error("animatedWebP: encoding failed");
    Bytes out(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return out;
}

Bytes animatedGif(int frames)
{
    // "GIF89a", a 1×1 logical screen stored little-endian, and a flags byte saying that a global
    // colour table of two entries follows.
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,
                 // Global colours: black, white.
                 0, 0, 0, 255, 255, 255};
    const std::string loop = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 0x0B});
    out.insert(out.end(), loop.begin(), loop.end());
    // A loop count of 0 in this application extension makes viewers repeat the animation for ever.
    out.insert(out.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
    for (int frame = 0; frame < frames; ++frame) {
        // A tenth of a second each; then one pixel of colour 0 or 1 (clear
        // code, the colour, end code in 3-bit LZW codes).
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00});
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        // Even and odd frames take different data bytes, so consecutive frames alternate between
        // the two global colours.
        out.insert(out.end(), {0x02, 0x02, static_cast<std::uint8_t>(frame % 2 ? 0x4C : 0x44), 0x01, 0x00});
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace marlo::test
