// Writes the engine harnesses' seeds: small files of each kind the decoders
// and the PDF compressor take, made with the engine's own encoders (and
// libjpeg and qpdf directly where those make what ours does not).
// Usage: marlo_fuzz_seeds <corpus folder>; run by fuzz/engine/make-seeds.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <marlo/jpeg/Codec.h>
#include <marlo/maheif/Codec.h>
#include <marlo/png/Codec.h>
#include <marlo/pnglossy/Codec.h>

namespace {

namespace fs = std::filesystem;
using marlo::image::Image;
using marlo::image::RawData;

// Smooth waves, different per channel, so that every codec has work to do.
Image picture(int width, int height, int channels)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels.push_back(static_cast<uint8_t>(128 + 100 * std::sin(x * 0.4 + c) * std::cos(y * 0.3 - c)));
    // Rows are packed with no padding, so the stride is width times channels: a 16 by 16 RGB
    // picture has stride 48 and 768 bytes. Each sample is 128 plus at most 100 times a sine-cosine
    // product, so it stays within 28 to 228 and never wraps in the cast.
    return Image(std::move(pixels), width, height, width * channels, channels);
}

void write(const fs::path& path, const std::string& bytes)
{
    // Creates the harness's corpus folder on its first file; later calls find it already there.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void write(const fs::path& path, const RawData& bytes)
{
    // Copies the encoder's bytes into a string so that both overloads share one writer.
    write(path, std::string(bytes.begin(), bytes.end()));
}

// Always declares three RGB components, so it is called only with the packed three-channel
// picture, whose rows it reads at stride times scanline.
RawData libjpeg(const Image& image, bool progressive, int restartInterval)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself; after compression, buffer and size
    // describe the finished file, which is copied and then freed with std::free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it must be set first; quality and progression are
    // applied on top of the defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 70, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    // Set after the defaults, which would reset it; the interval counts MCUs, and 0 writes no
    // restart markers.
    info.restart_interval = static_cast<unsigned>(restartInterval);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines takes non-const row pointers, but it only reads the pixels.
        JSAMPROW row = const_cast<JSAMPROW>(image.dataPtr() + image.stride() * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    RawData out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Builds a single 100 by 100 page that names each picture as an XObject and draws it scaled to 50
// by 50 at (10, 10). The document must already be an empty PDF, and it is written whole to memory.
std::string pdf(const std::vector<std::pair<std::string, QPDFObjectHandle>>& pictures, QPDF& document)
{
    auto xobjects = QPDFObjectHandle::newDictionary();
    std::string content;
    for (const auto& [name, object] : pictures) {
        xobjects.replaceKey(name, object);
        content += "q 50 0 0 50 10 10 cm " + name + " Do Q\n";
    }
    auto page = document.makeIndirectObject(QPDFObjectHandle::newDictionary({
        {"/Type", QPDFObjectHandle::newName("/Page")},
        {"/MediaBox", QPDFObjectHandle::parse("[0 0 100 100]")},
        {"/Resources", QPDFObjectHandle::newDictionary({{"/XObject", xobjects}})},
        {"/Contents", QPDFObjectHandle::newStream(&document, content)},
    }));
    // false appends the page after any existing ones rather than putting it first.
    document.addPage(page, false);
    QPDFWriter writer(document);
    writer.setOutputMemory();
    // Streams without a filter, such as raw pixels and the content stream, are written
    // Flate-compressed; this is what makes the first seed a Flate image.
    writer.setCompressStreams(true);
    writer.write();
    auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// Eight bits per component: unfiltered data must hold width times height times components bytes.
// With a filter, the data is already encoded and /Filter tells readers how to decode it.
QPDFObjectHandle image(QPDF& document, int width, int height, const char* space, const std::string& data,
    const char* filter = nullptr)
{
    auto stream = QPDFObjectHandle::newStream(&document, data);
    auto dict = QPDFObjectHandle::newDictionary({
        {"/Type", QPDFObjectHandle::newName("/XObject")},
        {"/Subtype", QPDFObjectHandle::newName("/Image")},
        {"/Width", QPDFObjectHandle::newInteger(width)},
        {"/Height", QPDFObjectHandle::newInteger(height)},
        {"/ColorSpace", QPDFObjectHandle::newName(space)},
        {"/BitsPerComponent", QPDFObjectHandle::newInteger(8)},
    });
    if (filter)
        dict.replaceKey("/Filter", QPDFObjectHandle::newName(filter));
    stream.replaceDict(dict);
    return stream;
}

// The pictures here have no row padding, so this is exactly width times height times channels
// bytes.
std::string bytesOf(const Image& image)
{
    return std::string(image.dataPtr(), image.dataPtr() + image.dataSize());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];

    // Gives 768 RGB bytes, 1024 RGBA bytes, 64 gray bytes and 128 gray-alpha bytes.
    const Image rgb = picture(16, 16, 3);
    const Image rgba = picture(16, 16, 4);
    const Image gray = picture(8, 8, 1);
    const Image grayAlpha = picture(8, 8, 2);

    marlo::image::jpeg::Codec jpeg;
    write(corpus / "engine_jpeg" / "baseline.jpg", jpeg.encode(rgb, 75));
    write(corpus / "engine_jpeg" / "gray.jpg", jpeg.encode(gray, 90));
    write(corpus / "engine_jpeg" / "progressive.jpg", libjpeg(rgb, true, 0));
    write(corpus / "engine_jpeg" / "restarts.jpg", libjpeg(rgb, false, 1));

    marlo::image::png::Codec png;
    write(corpus / "engine_png" / "rgb.png", png.encode(rgb, boost::none));
    write(corpus / "engine_png" / "rgba.png", png.encode(rgba, boost::none));
    write(corpus / "engine_png" / "gray.png", png.encode(gray, boost::none));
    write(corpus / "engine_png" / "gray-alpha.png", png.encode(grayAlpha, boost::none));
    marlo::image::pnglossy::Codec palette;
    write(corpus / "engine_png" / "palette.png", palette.encode(rgb, 0));
    write(corpus / "engine_png" / "palette-alpha.png", palette.encode(rgba, 0));

    // Width, height, channels, padding and quality bytes, then pixels.
    write(corpus / "engine_webp" / "rgb-q75", std::string("\x0F\x0F\x03\x00\x4B", 5) + bytesOf(rgb));
    // WebpFuzzer reduces each header byte modulo its range before reading pixels. The gray seed
    // carries a one-channel picture, a count that harness expects the codec to refuse.
    write(corpus / "engine_webp" / "rgba-lossless", std::string("\x0F\x0F\x04\x02\xC8", 5) + bytesOf(rgba));
    write(corpus / "engine_webp" / "gray-refused", std::string("\x07\x07\x01\x00\x32", 5) + bytesOf(gray));

    marlo::image::maheif::Codec heif;
    // The decoder and the probe take the same files, so both corpora get the same four seeds.
    for (const char* name : {"engine_heif", "engine_heif_probe"}) {
        write(corpus / name / "rgb.heic", heif.encode(rgb, 50));
        write(corpus / name / "rgba.heic", heif.encode(rgba, 50));
        write(corpus / name / "mono.heic", heif.encode(gray, 50));
        write(corpus / name / "lossless.heic", heif.encode(picture(8, 8, 3), boost::none));
    }

    // A quality byte ('P' is 80), then the document.
    {
        // A fresh document per file, since pdf() adds a page to the document it is given and
        // reusing one would carry earlier pages along.
        QPDF document;
        document.emptyPDF();
        write(corpus / "engine_pdf" / "flate-rgb.pdf",
            "P" + pdf({{"/Im0", image(document, 16, 16, "/DeviceRGB", bytesOf(rgb))}}, document));
    }
    {
        QPDF document;
        document.emptyPDF();
        // The JPEG file goes into the stream unchanged under /DCTDecode; its 16 by 16 size matches
        // the declared Width and Height.
        const RawData encoded = jpeg.encode(rgb, 95);
        write(corpus / "engine_pdf" / "dct-rgb.pdf",
            "P" + pdf({{"/Im0", image(document, 16, 16, "/DeviceRGB", std::string(encoded.begin(), encoded.end()),
                                  "/DCTDecode")}},
                      document));
    }
    {
        QPDF document;
        document.emptyPDF();
        // The 1024 RGBA bytes are taken unchanged as CMYK: four components per pixel is exactly
        // what a 16 by 16 DeviceCMYK image needs.
        std::string cmyk;
        for (std::size_t i = 0; i < rgba.dataSize(); ++i)
            cmyk.push_back(static_cast<char>(rgba.dataPtr()[i]));
        // Two pictures on one page, both drawn in the same square.
        write(corpus / "engine_pdf" / "gray-and-cmyk.pdf",
            "P" + pdf({{"/Im0", image(document, 8, 8, "/DeviceGray", bytesOf(gray))},
                       {"/Im1", image(document, 16, 16, "/DeviceCMYK", cmyk)}},
                      document));
    }
    return 0;
}
