#pragma once

// The framework's QML layer of the start-up chain: the QML resources and
// import paths, the dialog manager, and the main window with the event loop.

#include <memory>

#include <apputils/AppInitializer.h>

namespace Mvvm::Qml {
class Dialog;
}

class QString;

namespace AppUtils::Qml {

class MainViewModel;
class RendererProbe;

// Whether an OpenGL renderer's name (GL_RENDERER) is a rasterizer running on
// the CPU; then the software scene graph draws the windows.
bool isSoftwareRasterizer(const QString& renderer);

class AppInitializer : public AppUtils::AppInitializer {
public:
    AppInitializer(const QString& mainQml, const ApplicationDesc& desc,
                   marlo::http::HttpApplicationContext& httpContext,
                   const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
                   const QString& defaultDialogFolder);
    ~AppInitializer() override;

protected:
    QList<QCommandLineOption> specificCmdOptions() const override;
    void beforeSpecificApplicationCreated() override;
    void applicationCreated() override;
    void initSpecificResources() override;
    // Throws std::exception when the main window cannot be shown.
    int runApp(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
               std::unique_ptr<Feedback::MessageCenter> messageCenter) override;

    virtual void initSpecificQmlResources() = 0;
    virtual void beforeSpecificQmlApplicationCreated() {}
    virtual QList<QCommandLineOption> specificQmlAppCmdOptions() const { return {}; }
    virtual std::unique_ptr<MainViewModel> initMainViewModel(
        const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
        std::unique_ptr<Feedback::MessageCenter> messageCenter) = 0;

    void initBaseResources();
    void initBaseDialog();

    const QString& mainQml() const { return m_mainQml; }
    Mvvm::Qml::Dialog* dialog() const { return m_dialog.get(); }

private:
    void chooseSceneGraph();
    void probeRendererAgain();

    QString m_mainQml;
    QString m_defaultDialogFolder;
    std::unique_ptr<Mvvm::Qml::Dialog> m_dialog;
    std::unique_ptr<RendererProbe> m_rendererProbe;
    bool m_probeAgain = false;
};

}  // namespace AppUtils::Qml
