#pragma once

// Short names for the levels the update code logs at.

#include <boost/log/trivial.hpp>

namespace SoftwareUpdate {

inline constexpr auto info = boost::log::trivial::info;
inline constexpr auto error = boost::log::trivial::error;
inline constexpr auto trace = boost::log::trivial::trace;
inline constexpr auto warning = boost::log::trivial::warning;

}  // namespace SoftwareUpdate
