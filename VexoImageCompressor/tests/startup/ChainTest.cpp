// What the start-up chain gives every view: the import paths in order and
// the product's theme as "themeContext". The chain makes the application
// object itself.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <VexoImageCompressor/AppInitializer.h>

#include "DialogState.h"
#include "HttpRuntime.h"
#include "LoopbackSettings.h"
#include "TestEnvironment.h"

namespace {

// The chain up to the main window, over a main document that reports the
// theme it was given and ends the event loop.
class ReportingInitializer : public VexoImageCompressor::AppInitializer {
public:
    using VexoImageCompressor::AppInitializer::AppInitializer;

    bool productTheme = false;

protected:
    void initVexoAppSingletons() override
    {
        VexoImageCompressor::AppInitializer::initVexoAppSingletons();
        // On the event loop's first turn the main window is up.
        QTimer::singleShot(0, [this] {
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                auto* view = qobject_cast<QQuickView*>(window);
                if (!view || !view->rootObject())
                    continue;
                const auto* theme = view->rootContext()->contextProperty(QStringLiteral("themeContext")).value<QObject*>();
                // Only the product's palette has the grey behind the before/after pictures.
                const auto* palette = theme ? theme->property("palette").value<QObject*>() : nullptr;
                productTheme = palette && palette->property("grayBackgroundColor").isValid();
            }
            QCoreApplication::exit(5);
        });
    }
};

TEST(ProductChain, ViewsGetImportPathsInOrderAndTheProductsTheme)
{
    const AppUtils::ApplicationDesc desc = VexoImageCompressor::AppInitializer::applicationDesc();
    marlo::test::writeLoopbackSettings(desc.organizationName, desc.applicationName);
    QTemporaryDir dir;
    QFile main(dir.filePath(QStringLiteral("Main.qml")));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    main.write("import QtQuick 2.15\n"
               "import marlo.view.apputils 1.0\nimport marlo.view.tulip 1.0\n"
               "import marlo.vexo 1.0\nimport marlo.vexo.gui 1.0\nimport marlo.notification 1.0\n"
               "Item { objectName: 'testMain' }\n");
    main.close();
    marlo::test::HttpRuntime http;
    std::string a0 = "prog", a1 = "--appcast=" + dir.filePath("a.xml").toStdString(),
                a2 = "--messages=" + dir.filePath("m.xml").toStdString(), a3 = "--news=" + dir.filePath("n.json").toStdString();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    int argc = 4;
    int result = -1;
    bool productTheme = false;
    {
        ReportingInitializer initializer(QUrl::fromLocalFile(main.fileName()).toString(), desc, http.context(),
                                         http.pool());
        result = initializer.run(argc, argv);
        productTheme = initializer.productTheme;
    }
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(productTheme);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/image/status-youtube@2x.png")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/vexobase/Qml/marlo/vexo/gui/Theme.qml")));
    const QStringList expected{"qrc:/base/qml",     "qrc:/gui/qml",   "qrc:/AppUtils/Qml", "qrc:/notification/Gui",
                               "qrc:/Tulip/Qml",    "qrc:/vexobase/Qml"};
    EXPECT_EQ(Mvvm::Qml::detail::state().importPaths, expected);
    EXPECT_EQ(Mvvm::Qml::detail::state().qmlComponentsContextProperties.value(QStringLiteral("themeContext")),
              QStringLiteral("qrc:/Gui/Theme.qml"));
}

}  // namespace

int main(int argc, char** argv)
{
    marlo::test::isolateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
