/*
 * Checks that GlobalMouse drives the application's override-cursor stack, with each set pushing a
 * shape and each restore popping one. It also checks that the button and modifier getters echo the
 * application's input state at the moment of the call.
 */
#include <gui/QmlGlobalMouse.h>

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // BitmapCursor marks an empty stack, since no test pushes that shape.
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

TEST(GlobalMouseTest, SetsPushAndRestoresPopTheOverrideCursor)
{
    Gui::Qml::GlobalMouse mouse;
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

    mouse.setGlobalCursorShape(Qt::ClosedHandCursor);
    EXPECT_EQ(overrideShape(), Qt::ClosedHandCursor);
    mouse.setGlobalCursorShape(Qt::PointingHandCursor);
    EXPECT_EQ(overrideShape(), Qt::PointingHandCursor);

    // Pops run in reverse: the first restore uncovers ClosedHandCursor and the second empties the
    // stack.
    mouse.restoreCursorShape();
    EXPECT_EQ(overrideShape(), Qt::ClosedHandCursor);
    mouse.restoreCursorShape();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(GlobalMouseTest, RestoreWithoutASetChangesNothing)
{
    Gui::Qml::GlobalMouse mouse;
    mouse.restoreCursorShape();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

}

TEST(GlobalMouseTest, ReportsTheInputStateOfThisMoment)
{
    const Gui::Qml::GlobalMouse mouse;
    EXPECT_EQ(mouse.pressedButtons(), QGuiApplication::mouseButtons());
    EXPECT_EQ(mouse.modifiers(), QGuiApplication::keyboardModifiers());
    EXPECT_EQ(mouse.pressedButtons(), Qt::NoButton);
}

}  // namespace
