#include <QKeySequence>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <base/QmlMetaTypeInit.h>
#include <gui/QmlMetaTypeInit.h>

#include <gtest/gtest.h>

#include "support/HangGuard.h"

namespace {

const Gui::Qml::MetaTypeInit s_guiQml;

// A page on the frame, shown as the dialog manager shows it: the window as
// "windowContext".
class ApplicationWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(Base::Qml::MetaTypeInit::importPath);
        view.engine()->addImportPath(Gui::Qml::MetaTypeInit::importPath);
        view.rootContext()->setContextProperty("windowContext", &view);
        QQmlComponent component(view.engine());
        component.setData("import QtQuick 2.15\nimport marlo.gui 1.1 as Gui\n"
                          "Gui.ApplicationWindow { width: 320; height: 200 }",
                          QUrl("qrc:/page.qml"));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << qPrintable(component.errorString());
        root->setParentItem(view.contentItem());
        view.resize(320, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, marlo::test::hangGuardMs));
        // Xvfb has no window manager to hand out the focus.
        view.requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.isActive(); }, marlo::test::hangGuardMs));
    }

    void press(const QKeySequence& sequence)
    {
        QTest::keySequence(&view, sequence);
        QCoreApplication::processEvents();
    }

    QQuickView view;
    std::unique_ptr<QQuickItem> root;
};

TEST_F(ApplicationWindowTest, FullScreenKeysToggleTheWindow)
{
    // The desktop's own full-screen key, when it has one, and F11.
    QList<QKeySequence> keys{QKeySequence(Qt::Key_F11)};
    const QKeySequence standard(QKeySequence::FullScreen);
    if (!standard.isEmpty() && standard != keys.first())
        keys << standard;
    for (const QKeySequence& key : keys) {
        SCOPED_TRACE(qPrintable(key.toString()));
        press(key);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return view.visibility() == QWindow::FullScreen; }, marlo::test::hangGuardMs));
        press(key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.visibility() == QWindow::Windowed; }, marlo::test::hangGuardMs))
            << view.visibility();
    }
}

TEST_F(ApplicationWindowTest, WindowMenuKeysAreInactiveOffMacOs)
{
    QSignalSpy closeRequests(root.get(), SIGNAL(dialogCloseRequested()));
    press(QKeySequence("Ctrl+M"));
    press(QKeySequence(QKeySequence::Close));
    // Shortcuts act within the key press, and a window takes a new state at
    // once when asked.
    EXPECT_EQ(view.visibility(), QWindow::Windowed);
    EXPECT_EQ(closeRequests.count(), 0);
    EXPECT_FALSE(root->property("windowMenu").value<QObject*>()->property("visible").toBool());
}

}  // namespace
