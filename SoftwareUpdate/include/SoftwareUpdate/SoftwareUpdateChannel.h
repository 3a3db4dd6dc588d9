#pragma once

namespace SoftwareUpdate {

// Log channel of the software update.
struct SoftwareUpdateChannel {
    static constexpr const char* name = "SoftwareUpdate";
};

}  // namespace SoftwareUpdate
