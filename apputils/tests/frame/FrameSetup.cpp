// Engines of the application frame's tests: the framework's and the control
// library's modules as the program registers them, the real analytics service
// recording its events, a news centre that counts how often all news was
// marked seen, the banner image provider, and "frames", which builds the frame
// over a given view model and collects every QML warning the engine reports.

#include <memory>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QStringList>
#include <QtQml>

#include <advertisement/AdReceiver.h>
#include <apputils/QmlMetaTypeInit.h>
#include <base/QmlImageProvider.h>
#include <feedback/Ad.h>
#include <gui/QmlMetaTypeInit.h>
#include <mvvm/Dialog.h>
#include <notification/Center.h>
#include <notification/MetaTypeInit.h>
#include <notification/Notification.h>

#include "AnalyticsEvents.h"
#include "HttpRuntime.h"
#include "QuickTestSetup.h"
#include "support/UrlRecorder.h"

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

// The main view model's ad side as the program has it: the real ad receiver
// and its banner images; deliver() hands it an ad as the retriever would.
class ReceiverHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickImageProvider* bannerProvider READ bannerProvider CONSTANT)
    Q_PROPERTY(AppUtils::Qml::AdReceiver* adReceiver READ adReceiver CONSTANT)
public:
    QQuickImageProvider* bannerProvider() const { return m_receiver.bannerProvider(); }
    AppUtils::Qml::AdReceiver* adReceiver() { return &m_receiver; }

    // A banner bannerWidth × 50 pixels, none when 0.
    Q_INVOKABLE void deliver(const QString& id, const QString& url, const QString& text, int bannerWidth)
    {
        Feedback::Ad ad;
        ad.valid = true;
        ad.id = id;
        ad.url = url;
        ad.text = text;
        if (bannerWidth > 0) {
            ad.banner = QPixmap(bannerWidth, 50);
            ad.banner.fill(QColor(QStringLiteral("#2E8B57")));
        }
        QMetaObject::invokeMethod(&m_receiver, "onAdvertisementReceived", Qt::DirectConnection,
                                  Q_ARG(Feedback::Ad, ad));
    }

private:
    AppUtils::Qml::AdReceiver m_receiver;
};

// The engine's "bannerProvider": the current view model's own provider, as
// the dialog manager installs it, else banners of a fixed size.
class BannerProvider : public QQuickImageProvider {
public:
    BannerProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

    static QPointer<QObject>& viewModel()
    {
        static QPointer<QObject> current;
        return current;
    }

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        if (QObject* model = viewModel()) {
            if (auto* own = model->property("bannerProvider").value<QQuickImageProvider*>())
                return own->requestPixmap(id, size, requestedSize);
        }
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
        BannerProvider::viewModel() = viewModel;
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

    // Owned by the JavaScript caller.
    Q_INVOKABLE QObject* createReceiverHost() const { return new ReceiverHost; }

    // A notification kept for the control panel's list, made secondsAgo.
    Q_INVOKABLE void pushKept(const QString& title, int secondsAgo) const
    {
        Notification::Params params;
        params.title = title;
        params.timestamp = QDateTime::currentSecsSinceEpoch() - secondsAgo;
        Notification::Center::instance()->pushNotification(std::move(params), QString(), QPointer<QObject>(), false);
    }

    // Web pages opened since the engine was made.
    Q_INVOKABLE QStringList openedPages() const { return m_pages.opened; }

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
    marlo::test::UrlRecorder m_pages;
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
