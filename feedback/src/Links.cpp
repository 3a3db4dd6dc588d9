/*
 * Keeps one process-wide Links object, which is null until reset and destroyed when reset replaces
 * it.
 */
#include <feedback/Links.h>

namespace Feedback {

namespace {
std::unique_ptr<Links> instance_;
}

Links::~Links() = default;

Links* Links::instance()
{
    return instance_.get();
}

void Links::reset(std::unique_ptr<Links> links)
{
    instance_ = std::move(links);
}

}  // namespace Feedback
