// Runner of the QML tests: an isolated environment, the views' import path,
// and a factory for the view models the tests drive.

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include <apputils/ProxyViewModel.h>
#include <apputils/SetupProxyViewModel.h>
#include <gui/ListModelWithIndex.h>

#include "TestEnvironment.h"
#include "support/EnvironmentChange.h"

namespace {

// A host page's view model: the proxy it offers.
class ProxyHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* proxy READ proxy CONSTANT)
public:
    ProxyHost() : m_proxy({AppUtils::Qml::ProxyViewModel::HTTPS, AppUtils::Qml::ProxyViewModel::SOCKS5}) {}
    QObject* proxy() { return &m_proxy; }

private:
    AppUtils::Qml::ProxyViewModel m_proxy;
};

class ViewModelFactory : public QObject {
    Q_OBJECT
public:
    // Owned by the JavaScript caller.
    Q_INVOKABLE QObject* createSetupViewModel() const
    {
        return new AppUtils::Qml::SetupProxyViewModel(
            {AppUtils::Qml::ProxyViewModel::HTTPS, AppUtils::Qml::ProxyViewModel::SOCKS4,
             AppUtils::Qml::ProxyViewModel::SOCKS5});
    }

    Q_INVOKABLE QObject* createProxyHost() const { return new ProxyHost(); }
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // The toolkit's QML registration does this in the program.
        qRegisterMetaType<Gui::ListModelWithIndex*>("Gui::ListModelWithIndex*");
        engine->addImportPath(QStringLiteral("qrc:/Tulip/Qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("viewModels"), &m_factory);
    }

private:
    ViewModelFactory m_factory;
};

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    marlo::test::setEnvironment("QT_QUICK_BACKEND", "software");
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "apputils", nullptr, &setup);
}

#include "QuickTestMain.moc"
