#pragma once

// Registers "SoftwareUpdate::Manager *" and "SoftwareUpdate::Patch" with Qt's
// type system once per process, when the application object is built (at
// once when it exists already). Hold a static instance in every unit that
// needs them.

namespace SoftwareUpdate {

class MetaTypeInit {
public:
    MetaTypeInit();

    // What the pre-routine runs; idempotent.
    static void registerTypes();
};

}  // namespace SoftwareUpdate
