#pragma once

// Registers the QML module "marlo.gui" (and the toolkit's list type in
// "marlo.base") and pulls in the compiled-in resources "GuiQml", "TulipQml"
// and "TulipImg". Engines find the modules under the two import paths below.
// Hold a static instance in every unit that creates engines importing them;
// only the first instance in the process schedules the registration.
//
//   static const Gui::Qml::MetaTypeInit s_guiQml;
//   engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
//   engine.addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);

namespace Gui::Qml {

class MetaTypeInit {
public:
    MetaTypeInit();

    // "marlo.gui"
    static constexpr const char* importPath = "qrc:/gui/qml";
    // "marlo.gui.tulip", "marlo.gui.tulip.singletones", "marlo.view.tulip"
    static constexpr const char* tulipImportPath = "qrc:/Tulip/Qml";
};

}  // namespace Gui::Qml
