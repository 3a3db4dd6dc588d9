#pragma once

// The message of the runtime error a call throws, for comparing exact texts.

#include <stdexcept>
#include <string>

namespace marlo::test {

inline const std::string nothingThrown = "<nothing thrown>";

template <class F>
std::string thrownText(F&& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return nothingThrown;
}

}  // namespace marlo::test
