#pragma once

// Random and nil UUIDs and their text forms.

#include <string>

#include <boost/optional/optional_fwd.hpp>
#include <boost/uuid/uuid.hpp>

namespace marlo {

boost::uuids::uuid generateNullUuid();
// Version 4, RFC 4122 variant, from the system's random source; throws
// boost::uuids::entropy_error when no random data can be had.
boost::uuids::uuid generateUuid();

// 32 upper-case hex digits, no separators.
std::string uuidToString(const boost::uuids::uuid& uuid);
// The usual 36-character lower-case form of a fresh UUID.
std::string generateUuidString();
// SQL blob literal X'...'; "null" for a missing identifier.
std::string uuidToStringEx(const boost::uuids::uuid& uuid);
std::string uuidToStringEx(const boost::optional<boost::uuids::uuid>& uuid);

}  // namespace marlo
