// main() of the Qt Quick Test runners: an isolated environment, the
// application object, then the QML test files given with -input.

#include <cstdlib>
#include <vector>

#include <QFileInfo>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <base/Application.h>
#include <base/QmlMetaTypeInit.h>

#include "QuickTestSetup.h"
#include "support/EnvironmentChange.h"
#include "TestEnvironment.h"

namespace marlo::test {
namespace {

std::vector<QuickTestSetup::Hook>& hooks()
{
    static std::vector<QuickTestSetup::Hook> list;
    return list;
}

const Base::Qml::MetaTypeInit s_baseQml;

}  // namespace

QuickTestSetup::QuickTestSetup(Hook hook)
{
    hooks().push_back(std::move(hook));
}

void QuickTestSetup::prepare(QQmlEngine& engine)
{
    engine.addImportPath(QString::fromLatin1(Base::Qml::MetaTypeInit::importPath));
    for (const auto& hook : hooks())
        hook(engine);
}

// Quick Test calls these slots by name.
class QuickTestSetupObject : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { QuickTestSetup::prepare(*engine); }
};

}  // namespace marlo::test

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    // Under Xvfb the platform is xcb and the scene graph uses Mesa's GL;
    // elsewhere everything renders in software without a display.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && !std::getenv("QT_QUICK_BACKEND"))
        marlo::test::setEnvironment("QT_QUICK_BACKEND", "software");
    // Quick Test sets this once the application object exists, and with it
    // xcb's event reader thread: set already, it is only written over in
    // place, and the environment's array stays where that thread may read it.
    marlo::test::setEnvironment("QT_QTESTLIB_RUNNING", "1");

    Base::Application app(argc, argv);
    marlo::test::QuickTestSetupObject setup;
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    return quick_test_main_with_setup(argc, argv, name.constData(), nullptr, &setup);
}

#include "QuickTestMain.moc"
