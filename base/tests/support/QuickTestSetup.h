#pragma once

// Hooks of the Qt Quick Test runner (marlo_add_qml_test). A runner's own
// sources set up each QML engine with a static hook, e.g. to add an import
// path or a context property; the static object also keeps a library's
// registration unit linked in:
//
//   static const Gui::Qml::MetaTypeInit s_gui;
//   static const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
//       engine.addImportPath(QStringLiteral("qrc:/gui/qml"));
//   });

#include <functional>

class QQmlEngine;

namespace marlo::test {

class QuickTestSetup {
public:
    using Hook = std::function<void(QQmlEngine&)>;
    explicit QuickTestSetup(Hook hook);

    // Runs every hook, in the order they were made, on a new engine.
    static void prepare(QQmlEngine& engine);
};

}  // namespace marlo::test
