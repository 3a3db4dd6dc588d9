#pragma once

// Registers the product's view models with Qt's type system and as the
// uncreatable types of "marlo.application" once per process, when the
// application object is built; also links the product's resources. Hold a
// static instance in every unit that needs them.

class MetaTypeInit {
public:
    MetaTypeInit();

    // How often the registration ran in this process.
    static int registrationRuns();
};
