// The HEIF container probe: reads boxes, item properties, grid data and the
// coded stream's parameter sets of any file, in this process.

#include <cstddef>
#include <cstdint>

#include "maheif/Probe.h"

#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace marlo::image::maheif;
    (void)primaryIsMonochrome(data, size);
    const auto extent = primaryExtent(data, size);
    const std::string refusal = decodeRefusal(data, size);
    // A declared picture over the limit is always refused.
    if (extent && std::uint64_t{extent->width} * extent->height > (std::uint64_t{1} << 28))
        FUZZ_CHECK(!refusal.empty());
    const auto declared = declaredPixels(data, size);
    if (declared && *declared > (std::uint64_t{1} << 28))
        FUZZ_CHECK(!refusal.empty());
    // Whatever size the probe reads, it reads it as declared.
    if (extent)
        FUZZ_CHECK(declared.has_value());
    return 0;
}
