// Engines of the product's screen tests: the toolkit's and the control
// library's import paths, the dialog manager's module, and "viewModels", a
// factory of the real view models the pages bind to.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QStringList>
#include <QUrl>

#include <VexoImageCompressor/MetaTypeInit.h>
#include <apputils/QmlMetaTypeInit.h>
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
    Q_PROPERTY(int unwatchedCount READ receivedCount CONSTANT)
public:
    int receivedCount() const { return 0; }
    Q_INVOKABLE void updateNewsFilter() {}
    // The control panel marks the news seen as it opens.
    Q_INVOKABLE void seeAll() {}
};

// The analytics the pages report to, keeping "category/action" per event.
class RecordedAnalytics : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList events MEMBER m_events NOTIFY eventsChanged)
public:
    Q_INVOKABLE void addEvent(const QString& category, const QString& action, const QString& = {})
    {
        m_events << category + QLatin1Char('/') + action;
        emit eventsChanged();
    }
signals:
    void eventsChanged();

private:
    QStringList m_events;
};

// The feedback service's requests from the window's help menu, counted.
class RecordedCommunication : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList requests MEMBER m_requests NOTIFY requestsChanged)
public:
    Q_INVOKABLE void leaveFeedback() { record(QStringLiteral("leaveFeedback")); }
    Q_INVOKABLE void askQuestion() { record(QStringLiteral("askQuestion")); }
signals:
    void requestsChanged();

private:
    void record(const QString& request)
    {
        m_requests << request;
        emit requestsChanged();
    }
    QStringList m_requests;
};

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    qmlRegisterSingletonType<NoNews>("marlo.feedback", 1, 0, "NewsCenter",
                                     [](QQmlEngine*, QJSEngine*) -> QObject* { return new NoNews; });
    qmlRegisterSingletonType<RecordedAnalytics>("marlo.feedback", 1, 0, "Analytics",
                                                [](QQmlEngine*, QJSEngine*) -> QObject* { return new RecordedAnalytics; });
    qmlRegisterSingletonType<RecordedCommunication>(
        "marlo.feedback", 1, 0, "Communication",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new RecordedCommunication; });
    engine.addImportPath(Gui::Qml::MetaTypeInit::importPath);
    engine.addImportPath(Gui::Qml::MetaTypeInit::tulipImportPath);
    engine.addImportPath(Notification::MetaTypeInit::importPath);
    // The framework's frame of the main window ("marlo.view.apputils"), without
    // its feedback singletons: the stand-ins above record what the pages send.
    AppUtils::Qml::MetaTypeInit::initResources();
    engine.addImportPath(AppUtils::Qml::MetaTypeInit::importPath);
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
