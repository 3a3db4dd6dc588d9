#pragma once

// Registers, once per process and before any QML is loaded, the feedback
// singletons of "marlo.feedback" (Communication, Analytics, NewsCenter), the
// proxy view models' types, and "AuthState" of "marlo.application"; also
// links the framework views' resources. Hold a static instance in every
// unit that needs them.

#include <QObject>

namespace AppUtils::Qml {

class AuthStateNamespace {
    Q_GADGET

public:
    enum class AuthState { LoggedInState = 0, LoggedOutState = 1, LoadState = 2 };
    Q_ENUM(AuthState)
};

class MetaTypeInit {
public:
    MetaTypeInit();

    // Where "marlo.view.apputils" is found.
    static constexpr const char* importPath = "qrc:/AppUtils/Qml";
    // How often the registration ran in this process.
    static int registrationRuns();
    // Registers the views' resources again (a repeat has no effect).
    static void initResources();
};

}  // namespace AppUtils::Qml
