/*
 * Two patches compare equal only when all ten fields listed in operator== match, descriptions and
 * hash included; any other member of Patch plays no part.
 */
#include <SoftwareUpdate/Patch.h>

namespace SoftwareUpdate {

bool Patch::operator==(const Patch& other) const
{
    return title == other.title && descriptions == other.descriptions && date == other.date
           && version == other.version && manual == other.manual && manualUrl == other.manualUrl
           && autoUrl == other.autoUrl && compression == other.compression && hash == other.hash
           && minimumSystemVersion == other.minimumSystemVersion;
}

}  // namespace SoftwareUpdate
