#pragma once

// The SDK's base exception and its "marlo.dt" error category.

#include <exception>
#include <string>

#include <boost/exception/exception.hpp>
#include <boost/system/error_category.hpp>

namespace marlo::errors {

class dt_error : public virtual boost::exception, public virtual std::exception {
public:
    dt_error();
    explicit dt_error(const std::string& message);
    ~dt_error() noexcept override;

    const char* what() const noexcept override;

    std::string message;
};

// Raised by a transfer destination whose write failed.
class invalid_operation : public virtual dt_error {
public:
    using dt_error::dt_error;
};

// Codes of the "marlo.dt" category.
enum dt_errc : int {
    file_write_failed = 1,
};

class dt_category_ : public boost::system::error_category {
public:
    constexpr dt_category_() noexcept = default;

    const char* name() const noexcept override;
    std::string message(int ev) const override;
    using boost::system::error_category::message;
};

const dt_category_& dt_category() noexcept;

}  // namespace marlo::errors
