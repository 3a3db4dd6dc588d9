#pragma once

namespace Notification {

// Channel of the notification records in the log.
struct LogChannel {
    static constexpr const char* name = "app_Vexo";
};

}  // namespace Notification
