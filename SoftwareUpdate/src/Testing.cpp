/*
 * Lets tests drive a Manager from outside: set its state directly, or parse appcast bytes through
 * Manager::readAppcast and parse with the given silent flag, both via detail::TestAccess.
 */
#include <SoftwareUpdate/Testing.h>

namespace SoftwareUpdate {
namespace detail {

struct TestAccess {
    static void setState(Manager& manager, Manager::State state) { manager.setState(state); }
    static void readAppcast(Manager& manager, const QByteArray& data, bool silent)
    {
        // parse receives both the raw bytes and what readAppcast read from them.
        manager.parse(data, Manager::readAppcast(data), silent);
    }
};

}  // namespace detail

void Testing::setState(Manager& manager, Manager::State state)
{
    detail::TestAccess::setState(manager, state);
}

void Testing::readAppcast(Manager& manager, const QByteArray& data, bool silent)
{
    detail::TestAccess::readAppcast(manager, data, silent);
}

}  // namespace SoftwareUpdate
