// An application theme registered as "themeContext", as the start-up chain
// registers the control library's theme.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gui/QmlMetaTypeInit.h>

#include "QuickTestSetup.h"

namespace {

// Registers the gui module's QML types so that Gui.Palette and Gui.TextMetrics in the inline QML
// resolve.
const Gui::Qml::MetaTypeInit s_guiQml;

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        import marlo.gui 1.0 as Gui
        QtObject {
            property QtObject palette: Gui.Palette { primaryColor: "#3F66FF"; textColor: "#123456" }
            property QtObject textMetrics: Gui.TextMetrics { pixelSize: 13 }
        }
    )", QUrl(QStringLiteral("qrc:/theme-context.qml")));
    // The object from create() belongs to the caller; parenting it to the engine keeps it alive as
    // long as the engine and frees it with the engine.
    QObject* theme = component.create();
    Q_ASSERT(theme);
    theme->setParent(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("themeContext"), theme);
});

}  // namespace
