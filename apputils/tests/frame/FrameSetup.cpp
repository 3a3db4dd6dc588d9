// Engines of the application frame's tests: the framework's and the control
// library's modules as the program registers them, the real analytics service
// recording its events, a news centre that counts how often all news was
// marked seen, a banner image provider, and "frames", which builds the frame
// over a given view model and collects every QML warning the engine reports.

#include <memory>

#include <QColor>
#include <QDir>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QStringList>
#include <QtQml>

#include <apputils/QmlMetaTypeInit.h>
#include <gui/QmlMetaTypeInit.h>
#include <mvvm/Dialog.h>
#include <notification/MetaTypeInit.h>

#include "AnalyticsEvents.h"
#include "HttpRuntime.h"
#include "QuickTestSetup.h"

namespace {

const Gui::Qml::MetaTypeInit s_guiQml;
const Mvvm::Qml::MetaTypeInit s_mvvmQml;
const Notification::MetaTypeInit s_notificationQml;
const AppUtils::Qml::MetaTypeInit s_appUtilsQml;

// What the control panel reads of the news centre; counts seeAll().
class NewsCenterProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* news READ news CONSTANT)
    Q_PROPERTY(int unwatchedCount READ zero CONSTANT)
    Q_PROPERTY(int receivedCount READ zero CONSTANT)
public:
    static NewsCenterProbe& instance()
    {
        static NewsCenterProbe probe;
        return probe;
    }

    QObject* news() const { return nullptr; }
    int zero() const { return 0; }
    int seeAllCalls() const { return m_seeAllCalls; }

    Q_INVOKABLE void updateNewsFilter() {}
    Q_INVOKABLE void seeAll() { ++m_seeAllCalls; }

private:
    int m_seeAllCalls = 0;
};

// Banners of a fixed size, so the frame's placement shows in pictures.
class BannerProvider : public QQuickImageProvider {
public:
    BannerProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

    QPixmap requestPixmap(const QString&, QSize* size, const QSize&) override
    {
        QPixmap pixmap(600, 90);
        pixmap.fill(QColor(QStringLiteral("#3F66FF")));
        if (size)
            *size = pixmap.size();
        return pixmap;
    }
};

class Frames : public QObject {
    Q_OBJECT
    Q_PROPERTY(int seeAllCalls READ seeAllCalls)
public:
    explicit Frames(QQmlEngine& engine) : QObject(&engine), m_engine(engine), m_analytics(m_runtime.pool())
    {
        connect(&engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                m_warnings.append(error.toString());
        });
    }

    int seeAllCalls() const { return NewsCenterProbe::instance().seeAllCalls(); }

    // The frame as the main window's page, "dataContext" = viewModel (may
    // be null), which then lives as long as the frame; the caller owns the
    // frame.
    Q_INVOKABLE QObject* create(QQuickItem* parent, QObject* viewModel)
    {
        QQmlComponent component(&m_engine);
        component.setData("import marlo.view.tulip 1.0\nMain { }\n", QUrl(QStringLiteral("qrc:/frame-test/Host.qml")));
        auto* context = new QQmlContext(m_engine.rootContext());
        context->setContextProperty(QStringLiteral("dataContext"), viewModel);
        QObject* frame = component.beginCreate(context);
        if (!frame) {
            for (const QQmlError& error : component.errors())
                m_warnings.append(error.toString());
            delete context;
            return nullptr;
        }
        context->setParent(frame);
        if (viewModel) {
            QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
            viewModel->setParent(context);
        }
        if (auto* item = qobject_cast<QQuickItem*>(frame))
            item->setParentItem(parent);
        component.completeCreate();
        QQmlEngine::setObjectOwnership(frame, QQmlEngine::JavaScriptOwnership);
        return frame;
    }

#ifdef MARLO_SCREENSHOT_DIR
    Q_INVOKABLE QString screenshotPath(const QString& name) const
    {
        const QDir folder(QStringLiteral(MARLO_SCREENSHOT_DIR));
        folder.mkpath(QStringLiteral("."));
        return folder.filePath(name + QStringLiteral(".png"));
    }
#endif

    Q_INVOKABLE QStringList warnings() const { return m_warnings; }
    Q_INVOKABLE void clearWarnings() { m_warnings.clear(); }

    // "Category/Action" of each event sent so far.
    Q_INVOKABLE QStringList analyticsEvents() const
    {
        QStringList result;
        for (const marlo::test::AnalyticsEvent& event : m_analytics.events())
            result.append(event.category + QLatin1Char('/') + event.action);
        return result;
    }

private:
    QQmlEngine& m_engine;
    marlo::test::HttpRuntime m_runtime;
    marlo::test::AnalyticsEvents m_analytics;
    QStringList m_warnings;
};

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    qmlRegisterSingletonType<NewsCenterProbe>("marlo.feedback", 1, 0, "NewsCenter",
                                              [](QQmlEngine*, QJSEngine*) -> QObject* {
                                                  QObject* probe = &NewsCenterProbe::instance();
                                                  QQmlEngine::setObjectOwnership(probe, QQmlEngine::CppOwnership);
                                                  return probe;
                                              });
    engine.addImportPath(QString::fromLatin1(Gui::Qml::MetaTypeInit::importPath));
    engine.addImportPath(QString::fromLatin1(Gui::Qml::MetaTypeInit::tulipImportPath));
    engine.addImportPath(QString::fromLatin1(Notification::MetaTypeInit::importPath));
    engine.addImportPath(QString::fromLatin1(AppUtils::Qml::MetaTypeInit::importPath));
    engine.addImageProvider(QStringLiteral("bannerProvider"), new BannerProvider);
    // The control library's theme, as the family's start-up layer installs it.
    QQmlComponent theme(&engine);
    theme.setData("import QtQuick 2.15\nimport marlo.gui.tulip 1.0\n"
                 "Theme { Component.onCompleted: palette.primaryColor = \"#3F66FF\" }\n", QUrl(QStringLiteral("qrc:/frame-test/Theme.qml")));
    QObject* themeObject = theme.create();
    if (!themeObject)
        qFatal("%s", qPrintable(theme.errorString()));
    themeObject->setParent(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("themeContext"), themeObject);
    engine.rootContext()->setContextProperty(QStringLiteral("frames"), new Frames(engine));
});

}  // namespace

#include "FrameSetup.moc"
