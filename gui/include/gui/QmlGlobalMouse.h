#pragma once

// The application-wide cursor and the input state at this moment, for QML
// controls (a closed hand while a handle is dragged, a pointing hand over a
// link). Each QML engine gets its own instance.

#include <QObject>

namespace Gui::Qml {

class GlobalMouse : public QObject {
    Q_OBJECT

public:
    explicit GlobalMouse(QObject* parent = nullptr);

    // Each set must be undone by one restore.
    Q_INVOKABLE void setGlobalCursorShape(Qt::CursorShape shape);
    // Without a set to undo, nothing changes.
    Q_INVOKABLE void restoreCursorShape();
    Q_INVOKABLE Qt::MouseButtons pressedButtons() const;
    Q_INVOKABLE Qt::KeyboardModifiers modifiers() const;
};

}  // namespace Gui::Qml
