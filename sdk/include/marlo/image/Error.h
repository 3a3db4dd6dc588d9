#pragma once

// Raised when a codec library reports an error through its error handler; the
// details travel as Boost error-information records.

#include <marlo/DTError.h>

namespace marlo::errors {

class error : public virtual dt_error {
public:
    error() = default;
};

}  // namespace marlo::errors
