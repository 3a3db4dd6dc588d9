#include "Probe.h"

#include <map>
#include <string_view>
#include <vector>

namespace marlo::image::maheif {

namespace {

// Big-endian reader over one box's payload; any read past the end marks it
// failed and returns zeros.
class Reader {
public:
    Reader() = default;
    Reader(const uint8_t* begin, const uint8_t* end) : m_pos(begin), m_end(end) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos >= m_end; }
    const uint8_t* position() const { return m_pos; }
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_pos); }

    uint64_t read(int bytes)
    {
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
    if (size == 1) {
        size = container.read(8);
        header = 16;
    } else if (size == 0) {
        size = header + container.left();
    }
    if (!container.ok() || size < header || size - header > container.left())
        return false;
    const std::size_t payloadSize = static_cast<std::size_t>(size) - header;
    box.type = std::string_view(reinterpret_cast<const char*>(typePos), 4);
    box.payload = Reader(start + header, start + header + payloadSize);
    container.skip(payloadSize);
    return container.ok();
}

struct Meta {
    uint32_t primary = 0;
    std::map<uint32_t, std::string_view> itemTypes;
    std::map<uint32_t, std::vector<uint32_t>> gridTiles;   // 'dimg' references
    std::vector<int> chromaFormats;                         // per ipco property, -1: not hvcC
    std::map<uint32_t, std::vector<uint32_t>> properties;  // item -> 1-based property indices
};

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
        if (v < 2)
            continue;
        const auto id = static_cast<uint32_t>(p.read(v == 2 ? 2 : 4));
        p.skip(2);  // protection index
        const uint8_t* type = p.position();
        p.skip(4);
        if (!p.ok())
            return false;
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
    while (r.ok() && nextBox(r, ref)) {
        Reader& p = ref.payload;
        const auto from = static_cast<uint32_t>(p.read(idBytes));
        const auto count = p.read(2);
        for (uint64_t i = 0; i < count && p.ok(); ++i) {
            const auto to = static_cast<uint32_t>(p.read(idBytes));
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
        if (child.type == "ipco") {
            Box property{};
            while (nextBox(p, property)) {
                int chroma = -1;
                if (property.type == "hvcC") {
                    // Byte 16 of the configuration record holds chroma_format_idc.
                    property.payload.skip(16);
                    const auto byte = property.payload.read(1);
                    if (!property.payload.ok())
                        return false;
                    chroma = static_cast<int>(byte & 3);
                }
                meta.chromaFormats.push_back(chroma);
            }
            if (!p.ok())
                return false;
        } else if (child.type == "ipma") {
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
        }
    }
    return r.ok();
}

// Chroma format of one coded item; -1 when unknown.
int chromaFormatOf(const Meta& meta, uint32_t item)
{
    const auto type = meta.itemTypes.find(item);
    const auto props = meta.properties.find(item);
    if (type == meta.itemTypes.end() || type->second != "hvc1" || props == meta.properties.end())
        return -1;
    for (const auto index : props->second)
        if (index >= 1 && index <= meta.chromaFormats.size() && meta.chromaFormats[index - 1] >= 0)
            return meta.chromaFormats[index - 1];
    return -1;
}

}  // namespace

std::optional<bool> primaryIsMonochrome(const uint8_t* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    Reader file(data, data + size);
    Meta meta;
    bool haveMeta = false;
    Box box{};
    while (nextBox(file, box)) {
        if (box.type == "meta") {
            if (!readMeta(box.payload, meta))
                return std::nullopt;
            haveMeta = true;
            break;
        }
    }
    if (!haveMeta || meta.primary == 0)
        return std::nullopt;

    const auto type = meta.itemTypes.find(meta.primary);
    if (type == meta.itemTypes.end())
        return std::nullopt;
    std::vector<uint32_t> coded;
    if (type->second == "hvc1") {
        coded.push_back(meta.primary);
    } else if (type->second == "grid") {
        const auto tiles = meta.gridTiles.find(meta.primary);
        if (tiles == meta.gridTiles.end() || tiles->second.empty())
            return std::nullopt;
        coded = tiles->second;
    } else {
        return std::nullopt;
    }

    std::optional<bool> monochrome;
    for (const auto item : coded) {
        const int chroma = chromaFormatOf(meta, item);
        if (chroma < 0)
            return std::nullopt;
        if (monochrome && *monochrome != (chroma == 0))
            return std::nullopt;  // mixed tiles: leave it to the library
        monochrome = chroma == 0;
    }
    return monochrome;
}

}  // namespace marlo::image::maheif
