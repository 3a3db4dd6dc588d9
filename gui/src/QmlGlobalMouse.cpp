/*
 * Gives QML the application-wide override cursor and the mouse buttons and keyboard modifiers held
 * right now.
 */
#include <gui/QmlGlobalMouse.h>

#include <QCursor>
#include <QGuiApplication>

namespace Gui::Qml {

GlobalMouse::GlobalMouse(QObject* parent)
    : QObject(parent)
{
}

void GlobalMouse::setGlobalCursorShape(Qt::CursorShape shape)
{
    // Each call pushes onto Qt's override stack, so each needs its own restore.
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void GlobalMouse::restoreCursorShape()
{
    // Qt ignores a restore on an empty stack.
    QGuiApplication::restoreOverrideCursor();
}

Qt::MouseButtons GlobalMouse::pressedButtons() const
{
    return QGuiApplication::mouseButtons();
}

Qt::KeyboardModifiers GlobalMouse::modifiers() const
{
    return QGuiApplication::keyboardModifiers();
}

}  // namespace Gui::Qml
