#include <SoftwareUpdate/Testing.h>

namespace SoftwareUpdate {
namespace detail {

struct TestAccess {
    static void setState(Manager& manager, Manager::State state) { manager.setState(state); }
};

}  // namespace detail

void Testing::setState(Manager& manager, Manager::State state)
{
    detail::TestAccess::setState(manager, state);
}

}  // namespace SoftwareUpdate
