#pragma once

// What part of a window its screen shows, for QML pop-ups that must stay
// where the user can see them: a window may reach past the screen's edge
// or under a panel. Each QML engine gets its own instance.

#include <QObject>
#include <QRectF>

class QQuickItem;

namespace Gui::Qml {

class ScreenArea : public QObject {
    Q_OBJECT

public:
    explicit ScreenArea(QObject* parent = nullptr);

    // The part of the item's window that lies within the available area of
    // the window's screen, in the window's coordinates; the whole window
    // when the two do not meet, empty without a window.
    Q_INVOKABLE QRectF visibleArea(QQuickItem* item) const;
};

}  // namespace Gui::Qml
