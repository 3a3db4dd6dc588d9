#pragma once

// The product family's layer of the start-up chain: the family's and the
// control library's QML, the notification QML, the shared theme, and hooks
// for the product.

#include <apputils/QmlAppInitializer.h>

namespace Vexo {

// Registers nothing; its flag marks the family's library as linked.
class MetaTypeInit {
public:
    MetaTypeInit();
};

}  // namespace Vexo

namespace Vexo::Qml {

class AppInitializer : public AppUtils::Qml::AppInitializer {
public:
    // "marlo.vexo" and "marlo.vexo.gui" live under this path.
    static constexpr const char* importPath = "qrc:/vexobase/Qml";
    static constexpr const char* tulipThemeUrl = "qrc:/Tulip/Qml/marlo/gui/tulip/Theme.qml";

    using AppUtils::Qml::AppInitializer::AppInitializer;
    ~AppInitializer() override;

    // Registers the family's and the control library's resources again.
    static void initVexoResources();

protected:
    void initSpecificLogging() override;
    void initSpecificSingletons() override;
    void initSpecificQmlResources() override;
    void beforeSpecificQmlApplicationCreated() override;

    virtual void initVexoAppSingletons() {}
    virtual void initVexoAppResources() {}
    virtual void initVexoAppLogging() {}
    virtual void beforeSpecificVexoApplicationCreated() {}

    void initVexoDialog();
};

}  // namespace Vexo::Qml
