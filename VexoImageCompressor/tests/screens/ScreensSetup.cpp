// Engines of the product's screen tests: the toolkit's and the control
// library's import paths, the dialog manager's module, and "viewModels", a
// factory of the real view models the pages bind to.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QUrl>

#include <VexoImageCompressor/MetaTypeInit.h>
#include <gui/QmlMetaTypeInit.h>
#include <notification/MetaTypeInit.h>
#include <gui/Translator.h>
#include <mvvm/Dialog.h>

#include "QuickTestSetup.h"
#include "ScreensFactory.h"

namespace {

const Gui::Qml::MetaTypeInit s_guiQml;
const Mvvm::Qml::MetaTypeInit s_mvvmQml;
const Notification::MetaTypeInit s_notificationQml;
// The product's types ("marlo.application") and its compiled-in screens.
const MetaTypeInit s_product;

// The news count the control panel's button shows; the program's is the
// feedback service's news centre.
class NoNews : public QObject {
    Q_OBJECT
    Q_PROPERTY(int receivedCount READ receivedCount CONSTANT)
public:
    int receivedCount() const { return 0; }
};

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    qmlRegisterSingletonType<NoNews>("marlo.feedback", 1, 0, "NewsCenter",
                                     [](QQmlEngine*, QJSEngine*) -> QObject* { return new NoNews; });
    engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
    engine.addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
    engine.addImportPath(Notification::MetaTypeInit::importPath);
    if (!Gui::Translator::instance())
        Gui::Translator::initialize(QStringLiteral("vexoImageCompressor"), QStringLiteral("en"));
    // The product's theme, as the start-up chain installs it for every view.
    QQmlComponent theme(&engine, QUrl::fromLocalFile(QStringLiteral(MARLO_APP_QML_DIR "/Gui/Theme.qml")));
    QObject* themeObject = theme.create();
    if (!themeObject)
        qFatal("%s", qPrintable(theme.errorString()));
    themeObject->setParent(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("themeContext"), themeObject);
    auto* factory = new marlo::test::screens::ScreensFactory(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("viewModels"), factory);
    // The engine owns the provider; it asks the factory's current items.
    engine.addImageProvider(QStringLiteral("thumbnailProvider"), factory->makeThumbnailProvider());
});

}  // namespace

#include "ScreensSetup.moc"
