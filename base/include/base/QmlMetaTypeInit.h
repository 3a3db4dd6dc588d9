#pragma once

// Registers the QML module "marlo.base" 1.0 (singletons, uncreatable types,
// Screen) and pulls in the "BaseQml" resource with the module's qmldir and
// script libraries. Engines find the module under the import path
// Base::Qml::MetaTypeInit::importPath. Hold a static instance in every unit
// that creates engines importing the module; only the first instance in the
// process schedules the registration.
//
//   static const Base::Qml::MetaTypeInit s_baseQml;
//   engine.addImportPath(Base::Qml::MetaTypeInit::importPath);

namespace Base::Qml {

class MetaTypeInit {
public:
    MetaTypeInit();

    static constexpr const char* importPath = "qrc:/base/qml";
};

}  // namespace Base::Qml
