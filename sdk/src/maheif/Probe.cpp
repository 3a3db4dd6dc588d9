/*
 * Reads a HEIF file's box structure from memory, without decoding any picture, to answer questions
 * about its primary item: whether its coded pictures are monochrome, the size it declares, the
 * most pixels it implies, and whether to refuse it before decoding. Each public function calls
 * readFile afresh, which walks the top-level boxes to the first meta box and fills a Meta from its
 * pitm, iinf, iref, iprp, iloc and idat children; the answers then come from lookups in Meta's
 * maps. Reader and BitReader fail sticky: an overrun sets a flag and yields zeros, so parsers read
 * freely and check ok() once. Meta's string_views and idat point into the caller's buffer, which
 * must outlive it.
 */
#include "Probe.h"

#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include <marlo/image/Limits.h>

namespace marlo::image::maheif {

namespace {

// Big-endian reader over one box's payload; any read past the end marks it
// failed and returns zeros.
class Reader {
public:
    // A default Reader has null bounds, so left() is 0 and any read or skip fails; gridSizeOf
    // assigns a real one before use.
    Reader() = default;
    Reader(const uint8_t* begin, const uint8_t* end) : m_pos(begin), m_end(end) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_end; }
    const uint8_t* position() const { return m_pos; }
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_pos); }

    // Assembles the count of bytes big-endian; the count must stay at most 8 or earlier bytes
    // shift out. A count of 0 returns 0 without failing, which readIloc relies on for fields of
    // size 0. Example: bytes 01 02 with read(2) give 0x0102, which is 258.
    uint64_t read(int bytes)
    {
        // Once failed, every later read returns 0 and consumes nothing, so parsing runs on
        // harmlessly until the caller checks ok().
        if (!m_ok || left() < static_cast<std::size_t>(bytes)) {
            m_ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | *m_pos++;
        return v;
    }

    void skip(std::size_t bytes)
    {
        if (!m_ok || left() < bytes) {
            m_ok = false;
            return;
        }
        m_pos += bytes;
    }

private:
    const uint8_t* m_pos = nullptr;
    const uint8_t* m_end = nullptr;
    bool m_ok = true;
};

// type views four bytes of the file buffer; payload is bounded to the box body, so child parsers
// cannot read past it.
struct Box {
    std::string_view type;
    Reader payload;
};

// Next box of a container, or false at its end or on a malformed header.
bool nextBox(Reader& container, Box& box)
{
    if (container.atEnd())
        return false;
    const uint8_t* start = container.position();
    uint64_t size = container.read(4);
    const uint8_t* typePos = container.position();
    container.skip(4);
    std::size_t header = 8;
    // A size field of 1 means a 64-bit size follows the type; 0 means the box runs to the end of
    // its container. Example: 00 00 00 10 then a type gives an 8-byte header and an 8-byte
    // payload.
    if (size == 1) {
        size = container.read(8);
        header = 16;
    } else if (size == 0) {
        size = header + container.left();
    }
    // Compares by subtraction so a huge 64-bit size cannot wrap; a size below the header (such as
    // 4) is malformed. Example: size 20 with an 8-byte header and 10 bytes left: 12 > 10, refused.
    if (!container.ok() || size < header || size - header > container.left())
        return false;
    const std::size_t payloadSize = static_cast<std::size_t>(size) - header;
    box.type = std::string_view(reinterpret_cast<const char*>(typePos), 4);
    box.payload = Reader(start + header, start + header + payloadSize);
    // The container already stands at the payload's start, so this lands it on the next box.
    container.skip(payloadSize);
    return container.ok();
}

// What the probe keeps of one ipco property.
struct Property {
    int chroma = -1;                      // hvcC: chroma_format_idc; -1: not hvcC
    std::optional<PictureSize> extent;    // ispe
    std::optional<PictureSize> coded;     // hvcC: the SPS's picture, cropped
};

struct Meta {
    // 0 means no pitm was read; readFile then refuses the whole file.
    uint32_t primary = 0;
    std::map<uint32_t, std::string_view> itemTypes;
    std::map<uint32_t, std::vector<uint32_t>> gridTiles;   // 'dimg' references
    std::vector<Property> itemProperties;                   // ipco, in order
    // The indices count from 1 into itemProperties; propertyOf skips 0 and any past the end.
    std::map<uint32_t, std::vector<uint32_t>> properties;  // item -> 1-based property indices
    // Where an item's data starts: construction method 0 (file offset) or 1
    // (offset into idat), and the first extent's offset and length.
    struct Location {
        uint64_t method = 0;
        uint64_t offset = 0;
        uint64_t length = 0;
    };
    std::map<uint32_t, Location> locations;
    // Meaningful only when haveIdat is set; iloc construction method 1 offsets are taken into it.
    Reader idat;
    bool haveIdat = false;
};

// Bit reader over an HEVC NAL unit's payload with emulation prevention
// bytes removed; reads past the end fail it.
class BitReader {
public:
    // Takes the unescaped bytes by value and reads them most significant bit first.
    explicit BitReader(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    bool ok() const { return m_ok; }

    // Reads up to 32 bits. Example: byte A0 with bits(3) gives binary 101, which is 5. A read that
    // runs out mid-way returns 0 and sticks.
    uint32_t bits(int count)
    {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) {
            if (m_bit >= m_bytes.size() * 8) {
                m_ok = false;
                return 0;
            }
            v = (v << 1) | ((m_bytes[m_bit / 8] >> (7 - m_bit % 8)) & 1u);
            ++m_bit;
        }
        return v;
    }

    void skip(std::size_t count)
    {
        // m_bit never passes the total bit count, so this subtraction cannot wrap.
        if (m_bytes.size() * 8 - m_bit < count) {
            m_ok = false;
            return;
        }
        m_bit += count;
    }

    // Exp-Golomb; values past 32 bits fail the reader.
    uint32_t ue()
    {
        // Counts leading zeros up to the first 1, then reads as many bits: value = 2^zeros − 1 +
        // suffix. Example: 00101 has two zeros, suffix 01, giving 3 + 1 = 4.
        int zeros = 0;
        while (m_ok && bits(1) == 0)
            if (++zeros > 31) {
                m_ok = false;
                return 0;
            }
        if (!m_ok)
            return 0;
        return static_cast<uint32_t>((uint64_t{1} << zeros) - 1 + bits(zeros));
    }

private:
    std::vector<uint8_t> m_bytes;
    std::size_t m_bit = 0;
    bool m_ok = true;
};

// The picture size an HEVC sequence parameter set codes, after its
// conformance window.
std::optional<PictureSize> spsPictureSize(const uint8_t* nal, std::size_t size)
{
    std::vector<uint8_t> rbsp;
    rbsp.reserve(size);
    // Strips emulation prevention: a 3 after two zero bytes is dropped and resets the zero count.
    // Example: 00 00 03 01 becomes 00 00 01.
    int zeros = 0;
    for (std::size_t i = 2; i < size; ++i) {  // after the two-byte NAL header
        if (zeros >= 2 && nal[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = nal[i] == 0 ? zeros + 1 : 0;
        rbsp.push_back(nal[i]);
    }
    BitReader r(std::move(rbsp));
    r.skip(4);  // sps_video_parameter_set_id
    // This field holds the sub-layer count minus one; the next skipped bit is the temporal nesting
    // flag.
    const uint32_t subLayers = r.bits(3);
    r.skip(1);
    r.skip(96);  // general profile, tier and level
    // Each lower sub-layer has a profile-present and a level-present flag.
    std::vector<std::pair<bool, bool>> present(subLayers);
    for (auto& layer : present) {
        layer.first = r.bits(1) != 0;
        layer.second = r.bits(1) != 0;
    }
    // Reserved two-bit entries pad the flags out to eight sub-layers.
    if (subLayers > 0)
        r.skip(2 * (8 - subLayers));
    for (const auto& layer : present) {
        // 88 bits of sub-layer profile when present, 8 of level.
        if (layer.first)
            r.skip(88);
        if (layer.second)
            r.skip(8);
    }
    r.ue();  // sps_seq_parameter_set_id
    const uint32_t chroma = r.ue();
    bool separatePlanes = false;
    // Only 4:4:4 carries the separate colour plane flag, which makes cropping units one sample.
    if (chroma == 3)
        separatePlanes = r.bits(1) != 0;
    uint64_t width = r.ue();
    uint64_t height = r.ue();
    // Conformance window offsets count chroma samples: 4:2:0 doubles both, 4:2:2 only the
    // horizontal ones. Example: 4:2:0, coded height 1088, bottom offset 4 gives 1088 − 8 = 1080.
    if (r.bits(1) != 0) {
        const uint64_t unitX = (chroma == 1 || chroma == 2) && !separatePlanes ? 2 : 1;
        const uint64_t unitY = chroma == 1 && !separatePlanes ? 2 : 1;
        const uint64_t left = r.ue(), right = r.ue(), top = r.ue(), bottom = r.ue();
        const uint64_t cutX = unitX * (left + right), cutY = unitY * (top + bottom);
        // A crop at or past the whole picture gives 0 instead of wrapping.
        width = cutX < width ? width - cutX : 0;
        height = cutY < height ? height - cutY : 0;
    }
    if (!r.ok() || chroma > 3)
        return std::nullopt;
    return PictureSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
}

// The first sequence parameter set of an hvcC configuration record.
std::optional<PictureSize> hvcCPictureSize(Reader r)
{
    // The 22 fixed bytes of the configuration record come before the array count.
    r.skip(22);
    const auto arrays = r.read(1);
    for (uint64_t a = 0; a < arrays && r.ok(); ++a) {
        // The low six bits are the NAL unit type; 33 is a sequence parameter set.
        const auto type = r.read(1) & 0x3F;
        const auto count = r.read(2);
        for (uint64_t n = 0; n < count && r.ok(); ++n) {
            const auto length = static_cast<std::size_t>(r.read(2));
            const uint8_t* nal = r.position();
            r.skip(length);
            // Returns on the first sequence parameter set, whatever it yields; later ones are not
            // read.
            if (r.ok() && type == 33)
                return spsPictureSize(nal, length);
        }
    }
    return std::nullopt;
}

bool readIinf(Reader r, Meta& meta)
{
    const auto version = r.read(1);
    r.skip(3);
    r.read(version == 0 ? 2 : 4);
    Box infe{};
    while (r.ok() && nextBox(r, infe)) {
        if (infe.type != "infe")
            continue;
        Reader& p = infe.payload;
        const auto v = p.read(1);
        p.skip(3);
        // Versions 0 and 1 carry no item type, so those entries are passed over.
        if (v < 2)
            continue;
        // Version 2 uses 16-bit item ids, later versions 32-bit.
        const auto id = static_cast<uint32_t>(p.read(v == 2 ? 2 : 4));
        p.skip(2);  // protection index
        const uint8_t* type = p.position();
        p.skip(4);
        if (!p.ok())
            return false;
        // A repeated id keeps the last type read.
        meta.itemTypes[id] = std::string_view(reinterpret_cast<const char*>(type), 4);
    }
    return r.ok();
}

bool readIref(Reader r, Meta& meta)
{
    const auto version = r.read(1);
    r.skip(3);
    const int idBytes = version == 0 ? 2 : 4;
    Box ref{};
    // Each child box is one reference (from-id, count, to-ids); every one is parsed, so a
    // malformed one fails the file, but only dimg is kept.
    while (r.ok() && nextBox(r, ref)) {
        Reader& p = ref.payload;
        const auto from = static_cast<uint32_t>(p.read(idBytes));
        const auto count = p.read(2);
        for (uint64_t i = 0; i < count && p.ok(); ++i) {
            const auto to = static_cast<uint32_t>(p.read(idBytes));
            // dimg from a grid lists its tiles in order; several dimg boxes from one item append
            // to the same list.
            if (ref.type == "dimg")
                meta.gridTiles[from].push_back(to);
        }
        if (!p.ok())
            return false;
    }
    return r.ok();
}

bool readIprp(Reader r, Meta& meta)
{
    Box child{};
    while (r.ok() && nextBox(r, child)) {
        Reader& p = child.payload;
        // Every property is pushed, even unknown ones, so position plus one matches the 1-based
        // index that ipma uses.
        if (child.type == "ipco") {
            Box property{};
            while (nextBox(p, property)) {
                Property kept;
                if (property.type == "hvcC") {
                    // hvcCPictureSize takes the reader by value, so this payload still stands at
                    // the record's start for the skip below.
                    kept.coded = hvcCPictureSize(property.payload);
                    // Byte 16 of the configuration record holds chroma_format_idc.
                    property.payload.skip(16);
                    const auto byte = property.payload.read(1);
                    if (!property.payload.ok())
                        return false;
                    // chroma_format_idc is the low two bits of that byte: 0 monochrome, 1 4:2:0, 2
                    // 4:2:2, 3 4:4:4.
                    kept.chroma = static_cast<int>(byte & 3);
                } else if (property.type == "ispe") {
                    property.payload.skip(4);  // version and flags
                    const auto width = property.payload.read(4);
                    const auto height = property.payload.read(4);
                    if (property.payload.ok())
                        kept.extent = PictureSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
                }
                meta.itemProperties.push_back(kept);
            }
            if (!p.ok())
                return false;
        } else if (child.type == "ipma") {
            // Version 0 uses 16-bit item ids; flag bit 1 selects 2-byte indices. The top bit of
            // each index is the essential flag, masked off.
            const auto version = p.read(1);
            const auto flags = p.read(3);
            const auto entries = p.read(4);
            for (uint64_t e = 0; e < entries && p.ok(); ++e) {
                const auto item = static_cast<uint32_t>(p.read(version < 1 ? 2 : 4));
                const auto count = p.read(1);
                for (uint64_t a = 0; a < count && p.ok(); ++a) {
                    const auto index = (flags & 1) ? (p.read(2) & 0x7FFF) : (p.read(1) & 0x7F);
                    meta.properties[item].push_back(static_cast<uint32_t>(index));
                }
            }
            if (!p.ok())
                return false;
        }
    }
    return r.ok();
}

bool readIloc(Reader r, Meta& meta)
{
    const auto version = r.read(1);
    r.skip(3);
    const auto sizes = r.read(1);
    // The high and low nibbles give offset and length sizes in bytes; 0x44 means four of each. The
    // next byte holds the base offset size and, in versions 1 and 2 only, the index size.
    const int offsetSize = static_cast<int>(sizes >> 4);
    const int lengthSize = static_cast<int>(sizes & 15);
    const auto more = r.read(1);
    const int baseOffsetSize = static_cast<int>(more >> 4);
    const int indexSize = version == 1 || version == 2 ? static_cast<int>(more & 15) : 0;
    const auto count = r.read(version < 2 ? 2 : 4);
    for (uint64_t i = 0; i < count && r.ok(); ++i) {
        const auto item = static_cast<uint32_t>(r.read(version < 2 ? 2 : 4));
        Meta::Location location;
        if (version == 1 || version == 2)
            location.method = r.read(2) & 15;
        r.skip(2);  // data reference index
        const auto base = r.read(baseOffsetSize);
        const auto extents = r.read(2);
        for (uint64_t e = 0; e < extents && r.ok(); ++e) {
            r.read(indexSize);
            const auto offset = r.read(offsetSize);
            const auto length = r.read(lengthSize);
            // Only the first extent is kept; later ones are read just to step past them.
            if (e == 0) {
                location.offset = base + offset;
                location.length = length;
            }
        }
        // A repeated item id keeps the last location.
        meta.locations[item] = location;
    }
    return r.ok();
}

// Dispatches on child type; unknown children are ignored, and each known one fills its own part of
// Meta, so their order does not matter.
bool readMeta(Reader r, Meta& meta)
{
    r.skip(4);  // version and flags
    Box child{};
    while (r.ok() && nextBox(r, child)) {
        Reader& p = child.payload;
        if (child.type == "pitm") {
            const auto version = p.read(1);
            p.skip(3);
            meta.primary = static_cast<uint32_t>(p.read(version == 0 ? 2 : 4));
            if (!p.ok())
                return false;
        } else if (child.type == "iinf" && !readIinf(p, meta)) {
            return false;
        } else if (child.type == "iref" && !readIref(p, meta)) {
            return false;
        } else if (child.type == "iprp" && !readIprp(p, meta)) {
            return false;
        } else if (child.type == "iloc" && !readIloc(p, meta)) {
            return false;
        } else if (child.type == "idat") {
            // A copy of the idat payload reader, still pointing into the file buffer.
            meta.idat = p;
            meta.haveIdat = true;
        }
    }
    return r.ok();
}

// The first property of an item that has the given part; nullptr when none.
template <typename Part>
const Property* propertyOf(const Meta& meta, uint32_t item, Part part)
{
    // Walks the item's associations in ipma order and returns the first matching property, so an
    // item with two ispe uses the first listed.
    const auto props = meta.properties.find(item);
    if (props == meta.properties.end())
        return nullptr;
    for (const auto index : props->second)
        if (index >= 1 && index <= meta.itemProperties.size() && part(meta.itemProperties[index - 1]))
            return &meta.itemProperties[index - 1];
    return nullptr;
}

// Chroma format of one coded item; -1 when unknown.
int chromaFormatOf(const Meta& meta, uint32_t item)
{
    const auto type = meta.itemTypes.find(item);
    // Only hvc1 items have a chroma format here; a grid or other type gives −1.
    if (type == meta.itemTypes.end() || type->second != "hvc1")
        return -1;
    const Property* hvcC = propertyOf(meta, item, [](const Property& p) { return p.chroma >= 0; });
    return hvcC != nullptr ? hvcC->chroma : -1;
}

std::optional<PictureSize> extentOf(const Meta& meta, uint32_t item)
{
    const Property* ispe = propertyOf(meta, item, [](const Property& p) { return p.extent.has_value(); });
    return ispe != nullptr ? ispe->extent : std::nullopt;
}

std::optional<Meta> readFile(const uint8_t* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    Reader file(data, data + size);
    Box box{};
    // Only the first top-level meta box is read; a malformed header before it ends the walk with
    // nothing.
    while (nextBox(file, box)) {
        if (box.type == "meta") {
            Meta meta;
            if (!readMeta(box.payload, meta) || meta.primary == 0)
                return std::nullopt;
            return meta;
        }
    }
    return std::nullopt;
}

// The items whose coded pictures make up the primary picture: itself, or
// the tiles of a grid; empty for anything else.
std::vector<uint32_t> codedItemsOfPrimary(const Meta& meta)
{
    // A primary item without an iinf type, or a grid without dimg references, gives no coded
    // items.
    const auto type = meta.itemTypes.find(meta.primary);
    if (type == meta.itemTypes.end())
        return {};
    if (type->second == "hvc1")
        return {meta.primary};
    if (type->second == "grid") {
        const auto tiles = meta.gridTiles.find(meta.primary);
        if (tiles != meta.gridTiles.end())
            return tiles->second;
    }
    return {};
}

// Encoders pad a picture to whole coding blocks (at most 64 samples) and
// may leave the padding uncropped; the container then declares less.
uint64_t codedAllowance(uint64_t declared)
{
    // Rounds up to a multiple of 64: 1080 becomes 1088, 1088 stays 1088, 0 stays 0.
    return (declared + 63) / 64 * 64;
}

// The output size a grid item's data declares (the library allocates the
// whole grid from it, whatever ispe says).
std::optional<PictureSize> gridSizeOf(const Meta& meta, uint32_t item, const uint8_t* file, std::size_t fileSize)
{
    const auto location = meta.locations.find(item);
    if (location == meta.locations.end())
        return std::nullopt;
    // Method 0 offsets count from the file's start, method 1 from idat's; other methods give no
    // size.
    Reader all;
    if (location->second.method == 0)
        all = Reader(file, file + fileSize);
    else if (location->second.method == 1 && meta.haveIdat)
        all = meta.idat;
    else
        return std::nullopt;
    const uint64_t offset = location->second.offset;
    // An offset past the data gives no size.
    if (offset > all.left())
        return std::nullopt;
    all.skip(static_cast<std::size_t>(offset));
    all.skip(1);  // version
    // The grid data holds version, flags, rows and columns minus one, then output width and
    // height, 32-bit when flag bit 0 is set. Example: flags 0, then 0F 00 08 70 give 3840×2160.
    const auto flags = all.read(1);
    all.skip(2);  // rows and columns, minus one
    const int fieldSize = (flags & 1) ? 4 : 2;
    const auto width = all.read(fieldSize);
    const auto height = all.read(fieldSize);
    if (!all.ok())
        return std::nullopt;
    return PictureSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
}

std::string sizeText(const PictureSize& size)
{
    return std::to_string(size.width) + "\u00d7" + std::to_string(size.height);
}

uint64_t area(const PictureSize& size)
{
    // Widened first, so two 32-bit sides cannot overflow the product.
    return uint64_t{size.width} * size.height;
}

// The most pixels the primary picture's declarations imply: its own ispe,
// and for a grid the output size its data gives and its tile count times
// its largest tile's ispe (the library decodes every tile). Empty when it
// declares none of these.
std::optional<uint64_t> declaredPixelsOf(const Meta& meta, const uint8_t* file, std::size_t fileSize)
{
    // Keeps the largest of the candidate pixel counts seen; stays empty when none is considered.
    std::optional<uint64_t> most;
    const auto consider = [&most](uint64_t pixels) {
        if (!most || pixels > *most)
            most = pixels;
    };
    if (const auto extent = extentOf(meta, meta.primary))
        consider(area(*extent));
    const auto type = meta.itemTypes.find(meta.primary);
    if (type == meta.itemTypes.end() || type->second != "grid")
        return most;
    if (const auto grid = gridSizeOf(meta, meta.primary, file, fileSize))
        consider(area(*grid));
    const auto tiles = meta.gridTiles.find(meta.primary);
    if (tiles == meta.gridTiles.end())
        return most;
    std::optional<uint64_t> largest;
    for (const auto tile : tiles->second)
        if (const auto extent = extentOf(meta, tile); extent && (!largest || area(*extent) > *largest))
            largest = area(*extent);
    if (largest) {
        const uint64_t count = tiles->second.size();
        constexpr uint64_t most_possible = std::numeric_limits<uint64_t>::max();
        // Saturates at the largest 64-bit value instead of wrapping. Example: 16 tiles of 512×512
        // give 16 × 262144 = 4194304.
        consider(*largest != 0 && count > most_possible / *largest ? most_possible : count * *largest);
    }
    return most;
}

}  // namespace

// Every coded item of the primary must report a chroma format: any unknown one, or a mixture of
// monochrome and colour tiles, gives no answer; otherwise true when all are 0.
std::optional<bool> primaryIsMonochrome(const uint8_t* data, std::size_t size)
{
    const auto meta = readFile(data, size);
    if (!meta)
        return std::nullopt;
    const std::vector<uint32_t> coded = codedItemsOfPrimary(*meta);
    if (coded.empty())
        return std::nullopt;

    std::optional<bool> monochrome;
    for (const auto item : coded) {
        const int chroma = chromaFormatOf(*meta, item);
        if (chroma < 0)
            return std::nullopt;
        if (monochrome && *monochrome != (chroma == 0))
            return std::nullopt;  // mixed tiles: leave it to the library
        monochrome = chroma == 0;
    }
    return monochrome;
}

// For a grid, the output size in its data takes precedence; its ispe is used only when that data
// cannot be read.
std::optional<PictureSize> primaryExtent(const uint8_t* data, std::size_t size)
{
    const auto meta = readFile(data, size);
    if (!meta)
        return std::nullopt;
    const auto type = meta->itemTypes.find(meta->primary);
    if (type != meta->itemTypes.end() && type->second == "grid")
        if (const auto grid = gridSizeOf(*meta, meta->primary, data, size))
            return grid;
    return extentOf(*meta, meta->primary);
}

// An empty result means no objection, including for files readFile cannot parse. Checks run in
// order: primary and tile ispe, the grid's output size, each coded sequence parameter set, then
// the total declared pixels.
std::string decodeRefusal(const uint8_t* data, std::size_t size)
{
    const auto meta = readFile(data, size);
    if (!meta)
        return {};
    // The library sizes its output from these before it decodes anything.
    std::vector<uint32_t> items = codedItemsOfPrimary(*meta);
    // The primary goes first; an hvc1 primary is then checked twice, with the same result.
    items.insert(items.begin(), meta->primary);
    for (const auto item : items) {
        const auto extent = extentOf(*meta, item);
        if (extent && !pictureSizeAllowed(extent->width, extent->height))
            return pictureTooLarge(extent->width, extent->height);
    }
    const auto type = meta->itemTypes.find(meta->primary);
    if (type != meta->itemTypes.end() && type->second == "grid") {
        const auto grid = gridSizeOf(*meta, meta->primary, data, size);
        if (grid && !pictureSizeAllowed(grid->width, grid->height))
            return pictureTooLarge(grid->width, grid->height);
    }
    // The decoder sizes its planes from the coded stream, whatever the
    // container says.
    for (const auto item : codedItemsOfPrimary(*meta)) {
        const Property* hvcC = propertyOf(*meta, item, [](const Property& p) { return p.chroma >= 0; });
        if (hvcC == nullptr || !hvcC->coded)
            continue;
        const PictureSize coded = *hvcC->coded;
        if (!pictureSizeAllowed(coded.width, coded.height))
            return pictureTooLarge(coded.width, coded.height);
        const auto extent = extentOf(*meta, item);
        // Example: ispe height 1080 allows coded height up to 1088; a coded 1096 is refused.
        if (extent && (coded.width > codedAllowance(extent->width) || coded.height > codedAllowance(extent->height)))
            return "coded picture " + sizeText(coded) + " larger than declared " + sizeText(*extent);
    }
    // The primary picture must declare some size (its own, its grid's or its
    // tiles'); without one nothing bounds what the library allocates.
    const auto declared = declaredPixelsOf(*meta, data, size);
    if (!declared)
        return "no declared picture size";
    // MaxPixels is the same ceiling across tiles as for a single picture, so many allowed tiles
    // can still add up to a refusal.
    if (*declared > MaxPixels)
        return "picture too large: " + std::to_string(*declared) + " pixels in its tiles";
    return {};
}

// Empty both when the file cannot be read and when it declares no size.
std::optional<uint64_t> declaredPixels(const uint8_t* data, std::size_t size)
{
    const auto meta = readFile(data, size);
    if (!meta)
        return std::nullopt;
    return declaredPixelsOf(*meta, data, size);
}

}  // namespace marlo::image::maheif
