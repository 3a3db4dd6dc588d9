#pragma once

// Raised when a codec library reports an error through its error handler; the
// details travel as Boost error-information records.

#include <string>
#include <utility>

#include <marlo/DTError.h>

namespace marlo::errors {

class error : public virtual dt_error {
public:
    error() = default;
    // Kept here rather than in dt_error: a virtual base is built by the most
    // derived class, which boost::throw_exception's wrapper becomes.
    explicit error(std::string message) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.empty() ? dt_error::what() : m_message.c_str(); }

private:
    std::string m_message;
};

}  // namespace marlo::errors
