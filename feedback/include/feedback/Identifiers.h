#pragma once

// The installation's identity towards the web services: the client
// identifier (made on the first run) and the affiliate identifier (only
// read). Both are settled once per process and safe from any thread.

#include <QString>

namespace Feedback {

struct User {
    static QString identifier();
};

struct Affiliate {
    static QString identifier();
};

}  // namespace Feedback
