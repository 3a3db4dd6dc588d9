#pragma once

// Reading the command line's channel settings; kept apart from starting the
// logging core so the rules can be checked alone.

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include <base/Log.h>

namespace Base::detail {

struct LogSettings {
    Log::Level defaultLevel = Log::InfoLevel;
    // In the order given; a later entry for a channel wins when applied.
    std::vector<std::pair<QString, Log::Level>> channels;
};

LogSettings parseLogSettings(const QStringList& entries);

}  // namespace Base::detail
