/*
 * The base cancel always throws std::logic_error, while HttpRequestPerformImpl defines its own
 * cancel.
 */
#include <marlo/http/HttpRequestPerform.h>

#include <stdexcept>

namespace marlo::http {

HttpRequestPerform::~HttpRequestPerform() = default;

void HttpRequestPerform::cancel()
{
    throw std::logic_error("HttpRequestPerform::cancel: Not implemented");
}

}  // namespace marlo::http
