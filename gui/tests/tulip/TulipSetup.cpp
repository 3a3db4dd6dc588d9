// Engines of the control library's tests: the library's Theme registered as
// "themeContext", as the application registers it. The import paths and
// "testSupport" come from QuickSetup.cpp, which runs first.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "QuickTestSetup.h"

namespace {

const marlo::test::QuickTestSetup s_tulipSetup([](QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.15
        import marlo.gui.tulip 1.0 as TulipGui
        TulipGui.Theme { Component.onCompleted: palette.primaryColor = "#3F66FF" }
    )", QUrl(QStringLiteral("qrc:/tulip-theme-context.qml")));
    QObject* theme = component.create();
    if (!theme)
        qFatal("Tulip theme: %s", qPrintable(component.errorString()));
    theme->setParent(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("themeContext"), theme);
});

}  // namespace
