/*
 * Defines the SDK exception, whose what() returns its stored message, and the "marlo.dt" error
 * category, which names file_write_failed and reports every other code as an unknown dt error.
 */
#include <marlo/DTError.h>

namespace marlo::errors {

dt_error::dt_error() : message("marlo sdk error") {}

dt_error::dt_error(const std::string& message) : message(message) {}

dt_error::~dt_error() noexcept = default;

const char* dt_error::what() const noexcept
{
    return message.c_str();
}

const char* dt_category_::name() const noexcept
{
    return "marlo.dt";
}

std::string dt_category_::message(int ev) const
{
    switch (ev) {
    case file_write_failed:
        return "file write failed";
    default:
        return "unknown dt error";
    }
}

const dt_category_& dt_category() noexcept
{
    static constinit const dt_category_ obj;
    return obj;
}

}  // namespace marlo::errors
