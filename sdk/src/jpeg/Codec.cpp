#include <marlo/jpeg/Codec.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#include <jpeglib.h>
#include <jerror.h>

#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/info.hpp>
#include <boost/throw_exception.hpp>

#include <marlo/image/Error.h>

#include "../image/Layout.h"

namespace marlo::image::jpeg {

// The compressed bytes go straight into the result vector. Room for a
// typical file is reserved up front (pages never written cost nothing), and
// the size grows inside that room in steps, so the bytes are neither copied
// on regrowth nor copied out at the end; with large outputs those copies and
// their page faults cost a tenth of the encode.
struct VectorDestination {
    jpeg_destination_mgr manager{};  // first: the library sees only this part
    RawData* out = nullptr;
};

class Codec::Impl {
public:
    Impl() : errorManager(std::make_shared<jpeg_error_mgr>()) {}

    std::shared_ptr<jpeg_error_mgr> errorManager;
};

namespace {

// Memory the library may take for one picture: whole-image coefficient
// buffers (two bytes per sample, at most four components) of the largest
// picture allowed, plus room for its tables and row buffers.
constexpr long LibraryMemoryLimit = static_cast<long>(MaxPixels * 4 * 2 + (std::size_t{64} << 20));
// A progressive file may repeat scans without end; real encoders use a few
// dozen at most.
constexpr int MaxScans = 1000;

std::string libraryMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    return text;
}

[[noreturn]] void exitOnErrorFunc(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // Memory running out is no fault of the picture's.
    if (info->err->msg_code == JERR_OUT_OF_MEMORY)
        boost::throw_exception(std::bad_alloc(), BOOST_CURRENT_LOCATION);
    boost::throw_exception(marlo::errors::error("jpeg::Codec: " + libraryMessage(info)), BOOST_CURRENT_LOCATION);
}

// The library's own message routine, for everything but the cases below.
auto libraryEmitMessage()
{
    static const auto routine = [] {
        jpeg_error_mgr defaults{};
        jpeg_std_error(&defaults);
        return defaults.emit_message;
    }();
    return routine;
}

// A decompressor with the per-object state that its callbacks need.
struct Decompressor {
    jpeg_decompress_struct info{};  // first: the callbacks cast back from it
    jpeg_progress_mgr progress{};
    bool headerRead = false;
};

// Whether every coefficient of every component has had its last refinement.
bool progressionComplete(j_decompress_ptr info)
{
    if (info->coef_bits == nullptr)
        return false;
    for (int c = 0; c < info->num_components; ++c)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info->coef_bits[c][k] != 0)
                return false;
    return true;
}

// The library decodes missing or damaged picture data as grey with only a
// warning; here such a picture is a failure, never returned. Warnings that
// lose nothing (stray bytes before a marker, odd JFIF versions) stay warnings.
void emitMessageFunc(j_common_ptr info, int level)
{
    if (level < 0 && info->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        switch (info->err->msg_code) {
        case JWRN_HIT_MARKER:        // a scan's data ran out
        case JWRN_MUST_RESYNC:       // data lost up to a restart marker
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_NOT_SEQUENTIAL:
        case JWRN_BOGUS_PROGRESSION:
            (*info->err->error_exit)(info);
            break;
        case JWRN_JPEG_EOF:
            // A file without its end marker: a single scan that is short of
            // data says so above when it needs the missing bits. Between the
            // scans of a multi-scan file, later scans may be missing whole.
            if (!reinterpret_cast<Decompressor*>(decompress)->headerRead
                || (jpeg_has_multiple_scans(decompress) && !progressionComplete(decompress)))
                (*info->err->error_exit)(info);
            break;
        default:
            break;
        }
    }
    libraryEmitMessage()(info, level);
}

void progressMonitor(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        boost::throw_exception(marlo::errors::error("jpeg::Codec: too many scans"), BOOST_CURRENT_LOCATION);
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
    auto* holder = new Decompressor;
    jpeg_decompress_struct* info = &holder->info;
    info->err = errorManager.get();
    installErrorHandling(info->err);
    info->client_data = clientData;
    try {
        jpeg_create_decompress(info);
    } catch (...) {
        delete holder;
        throw;
    }
    info->mem->max_memory_to_use = LibraryMemoryLimit;
    holder->progress.progress_monitor = progressMonitor;
    info->progress = &holder->progress;
    return std::shared_ptr<jpeg_decompress_struct>(info, [holder](jpeg_decompress_struct* p) {
        jpeg_destroy_decompress(p);
        delete holder;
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

constexpr std::size_t OutputStep = std::size_t{1} << 20;

// Makes the whole vector writable again after `used` bytes: up to one step
// more, doubling below a step; past the reserved room the vector reallocates.
void extendOutput(VectorDestination* dest, std::size_t used)
{
    RawData& out = *dest->out;
    const std::size_t step = std::clamp<std::size_t>(used, 4096, OutputStep);
    out.resize(used + step);
    dest->manager.next_output_byte = out.data() + used;
    dest->manager.free_in_buffer = out.size() - used;
}

void initDestination(j_compress_ptr info)
{
    extendOutput(reinterpret_cast<VectorDestination*>(info->dest), 0);
}

boolean emptyOutputBuffer(j_compress_ptr info)
{
    // Called only when the buffer is full: every byte of the vector is written.
    auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
    extendOutput(dest, dest->out->size());
    return TRUE;
}

void termDestination(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
    dest->out->resize(dest->out->size() - dest->manager.free_in_buffer);
}

// Decompressor with its header read and decompression started.
std::shared_ptr<jpeg_decompress_struct> startDecompress(Codec::Impl* impl, const RawData& data)
{
    auto info = createDecompress(impl->errorManager, impl);
    jpeg_mem_src(info.get(), data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(info.get(), TRUE) != JPEG_HEADER_OK)
        boost::throw_exception(marlo::errors::error() << boost::errinfo_api_function("jpeg_read_header"),
                               BOOST_CURRENT_LOCATION);
    reinterpret_cast<Decompressor*>(info.get())->headerRead = true;
    // Before jpeg_start_decompress, which sizes its buffers from the header.
    if (!pictureSizeAllowed(info->image_width, info->image_height))
        boost::throw_exception(
            marlo::errors::error("jpeg::Codec::decode: " + pictureTooLarge(info->image_width, info->image_height)),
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
    RawData result;
    // A quarter of the pixel bytes holds nearly every file up to quality 100.
    result.reserve(std::max<std::size_t>(rowBytes(image) * static_cast<std::size_t>(image.height()) / 4, 65536));
    VectorDestination destination;
    destination.out = &result;
    destination.manager.init_destination = initDestination;
    destination.manager.empty_output_buffer = emptyOutputBuffer;
    destination.manager.term_destination = termDestination;

    auto info = createCompress(m_impl->errorManager, m_impl.get());
    info->image_width = static_cast<JDIMENSION>(image.width());
    info->image_height = static_cast<JDIMENSION>(image.height());
    info->input_components = channels;
    info->in_color_space = channels == 3 ? JCS_RGB : JCS_GRAYSCALE;
    info->dest = &destination.manager;

    jpeg_set_defaults(info.get());
    jpeg_set_quality(info.get(), *quality, TRUE);
    jpeg_start_compress(info.get(), TRUE);

    const auto stride = static_cast<std::size_t>(image.stride());
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.dataPtr() + stride * info->next_scanline);
        jpeg_write_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_compress(info.get());
    return result;
}

Image Codec::decode(RawData data)
{
    auto info = startDecompress(m_impl.get(), data);
    const auto rowSize = static_cast<std::size_t>(info->output_width) * static_cast<std::size_t>(info->output_components);
    // Reserved, not filled: the pages are only touched as rows arrive, so a
    // file whose data ends early costs what it holds, not what it claims.
    std::vector<uint8_t> pixels;
    pixels.reserve(rowSize * info->output_height);
    while (info->output_scanline < info->output_height) {
        pixels.resize(rowSize * (info->output_scanline + 1));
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
