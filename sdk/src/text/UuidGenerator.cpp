/*
 * Creates nil and random UUIDs and writes them as text. uuidToString gives 32 uppercase hex digits
 * with no dashes. uuidToStringEx wraps that as the SQL blob literal X'…' or gives null for an
 * empty optional. generateUuidString uses Boost's dashed lowercase form.
 */
#include <marlo/UuidGenerator.h>

#include <boost/optional/optional.hpp>
#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace marlo {

boost::uuids::uuid generateNullUuid()
{
    return boost::uuids::nil_uuid();
}

boost::uuids::uuid generateUuid()
{
    boost::uuids::random_generator generator;
    return generator();
}

std::string uuidToString(const boost::uuids::uuid& uuid)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(uuid.size() * 2);
    for (const auto byte : uuid) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::string generateUuidString()
{
    return boost::uuids::to_string(generateUuid());
}

std::string uuidToStringEx(const boost::uuids::uuid& uuid)
{
    return "X'" + uuidToString(uuid) + "'";
}

std::string uuidToStringEx(const boost::optional<boost::uuids::uuid>& uuid)
{
    return uuid ? uuidToStringEx(*uuid) : std::string("null");
}

}  // namespace marlo
