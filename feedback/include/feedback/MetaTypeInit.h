#pragma once

// Registers the library's value types with Qt's meta-type system, once per
// process, from a pre-routine of the application object. Any number of these
// objects may exist; the first one arranges it.

#include <functional>

namespace Feedback {

class MetaTypeInit {
public:
    MetaTypeInit();

    // Other parts of the library add their types here before the first
    // MetaTypeInit exists (the message types of the message centre).
    static void addRegistration(std::function<void()> registration);

    // Runs the registrations now (what the pre-routine does); idempotent.
    static void registerTypes();
};

}  // namespace Feedback
