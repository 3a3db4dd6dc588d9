#include <marlo/jpeg/Codec.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <jerror.h>

#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

#include <marlo/image/Error.h>

#include "../image/Layout.h"

namespace marlo::image::jpeg {

// The buffer that jpeg_mem_dest allocates. The library moves the written
// bytes into a bigger buffer when one fills up and frees the old one, but
// reports the current buffer only when compression finishes; `data` follows
// every move so that an error exit still frees the right block.
struct MemoryTarget {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    boolean (*libraryEmpty)(j_compress_ptr) = nullptr;

    MemoryTarget() = default;
    MemoryTarget(const MemoryTarget&) = delete;
    MemoryTarget& operator=(const MemoryTarget&) = delete;
    ~MemoryTarget() { std::free(data); }
};

class Codec::Impl {
public:
    Impl() : errorManager(std::make_shared<jpeg_error_mgr>()) {}

    std::shared_ptr<jpeg_error_mgr> errorManager;
    MemoryTarget* target = nullptr;  // set while encode runs
};

namespace {

[[noreturn]] void exitOnErrorFunc(j_common_ptr info)
{
    (*info->err->output_message)(info);
    boost::throw_exception(marlo::errors::error(), BOOST_CURRENT_LOCATION);
}

// The library's own message routine, for everything but the case below.
auto libraryEmitMessage()
{
    static const auto routine = [] {
        jpeg_error_mgr defaults{};
        jpeg_std_error(&defaults);
        return defaults.emit_message;
    }();
    return routine;
}

// A file that ends early is decoded by the library as grey padding with only
// a warning; here that is a failure, never a picture.
void emitMessageFunc(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        (*info->err->error_exit)(info);
    libraryEmitMessage()(info, level);
}

void installErrorHandling(jpeg_error_mgr* manager)
{
    jpeg_std_error(manager);
    manager->error_exit = exitOnErrorFunc;
    manager->emit_message = emitMessageFunc;
}

std::shared_ptr<jpeg_decompress_struct> createDecompress(const std::shared_ptr<jpeg_error_mgr>& errorManager,
                                                         void* clientData)
{
    auto* info = new jpeg_decompress_struct{};
    info->err = errorManager.get();
    installErrorHandling(info->err);
    info->client_data = clientData;
    try {
        jpeg_create_decompress(info);
    } catch (...) {
        delete info;
        throw;
    }
    return std::shared_ptr<jpeg_decompress_struct>(info, [](jpeg_decompress_struct* p) {
        jpeg_destroy_decompress(p);
        delete p;
    });
}

std::shared_ptr<jpeg_compress_struct> createCompress(const std::shared_ptr<jpeg_error_mgr>& errorManager,
                                                     void* clientData)
{
    auto* info = new jpeg_compress_struct{};
    info->err = errorManager.get();
    installErrorHandling(info->err);
    info->client_data = clientData;
    try {
        jpeg_create_compress(info);
    } catch (...) {
        delete info;
        throw;
    }
    return std::shared_ptr<jpeg_compress_struct>(info, [](jpeg_compress_struct* p) {
        jpeg_destroy_compress(p);
        delete p;
    });
}

boolean emptyOutputBuffer(j_compress_ptr info)
{
    auto* target = static_cast<Codec::Impl*>(info->client_data)->target;
    // The buffer is full: everything from its start up to here is written.
    const auto written = static_cast<std::size_t>(info->dest->next_output_byte - target->data);
    const boolean result = target->libraryEmpty(info);
    // The bigger buffer starts with those same bytes.
    target->data = info->dest->next_output_byte - written;
    return result;
}

// Decompressor with its header read and decompression started.
std::shared_ptr<jpeg_decompress_struct> startDecompress(Codec::Impl* impl, const RawData& data)
{
    auto info = createDecompress(impl->errorManager, impl);
    jpeg_mem_src(info.get(), data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(info.get(), TRUE) != JPEG_HEADER_OK)
        boost::throw_exception(marlo::errors::error() << boost::errinfo_api_function("jpeg_read_header"),
                               BOOST_CURRENT_LOCATION);
    jpeg_start_decompress(info.get());
    return info;
}

}  // namespace

Codec::Codec() : m_impl(std::make_unique<Impl>()) {}

Codec::~Codec() = default;

RawData Codec::encode(const Image& image, boost::optional<int> quality)
{
    if (!quality)
        throw std::runtime_error("jpeg::Codec::encode: quality must be initialized");
    const int channels = image.channelsNumber();
    if (channels != 1 && channels != 3)
        throw std::runtime_error("jpeg::Codec::encode: unsupported channels number");
    checkLayout(image, "jpeg::Codec::encode");

    // Declared before the compressor so that it outlives every library call.
    MemoryTarget target;
    auto info = createCompress(m_impl->errorManager, m_impl.get());
    info->image_width = static_cast<JDIMENSION>(image.width());
    info->image_height = static_cast<JDIMENSION>(image.height());
    info->input_components = channels;
    info->in_color_space = channels == 3 ? JCS_RGB : JCS_GRAYSCALE;

    jpeg_mem_dest(info.get(), &target.data, &target.size);
    target.libraryEmpty = info->dest->empty_output_buffer;
    info->dest->empty_output_buffer = emptyOutputBuffer;
    m_impl->target = &target;
    struct ClearTarget {
        Impl* impl;
        ~ClearTarget() { impl->target = nullptr; }
    } clearTarget{m_impl.get()};

    jpeg_set_defaults(info.get());
    jpeg_set_quality(info.get(), *quality, TRUE);
    jpeg_start_compress(info.get(), TRUE);

    const auto stride = static_cast<std::size_t>(image.stride());
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.dataPtr() + stride * info->next_scanline);
        jpeg_write_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_compress(info.get());

    if (target.data == nullptr || target.size == 0)
        return {};
    return RawData(target.data, target.data + target.size);
}

Image Codec::decode(RawData data)
{
    auto info = startDecompress(m_impl.get(), data);
    const auto rowSize = static_cast<std::size_t>(info->output_width) * static_cast<std::size_t>(info->output_components);
    std::vector<uint8_t> pixels(rowSize * info->output_height, 0);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels.data() + rowSize * info->output_scanline;
        jpeg_read_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_decompress(info.get());
    return Image(std::move(pixels), static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                 static_cast<int>(rowSize), info->output_components);
}

Image Codec::decodeHeader(const RawData& data)
{
    auto info = startDecompress(m_impl.get(), data);
    return Image(std::vector<uint8_t>(), static_cast<int>(info->output_width),
                 static_cast<int>(info->output_height), -1, -1);
}

}  // namespace marlo::image::jpeg
