// "screenGrab" for the frame's QML tests: the whole X screen into
// <build>/screenshots, where a drop-down of the menu bar, a window of its
// own, shows beside the test's window.

#include <QDir>
#include <QGuiApplication>
#include <QObject>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>

#include "QuickTestSetup.h"

namespace {

class ScreenGrab : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool save(const QString& name) const
    {
        const QDir folder(QStringLiteral(MARLO_SCREENSHOTS));
        return QDir().mkpath(folder.path()) && QGuiApplication::primaryScreen()->grabWindow(0).save(folder.filePath(name));
    }
};

const marlo::test::QuickTestSetup s_screenGrab([](QQmlEngine& engine) {
    engine.rootContext()->setContextProperty(QStringLiteral("screenGrab"), new ScreenGrab(&engine));
});

}  // namespace

#include "ScreenGrab.moc"
