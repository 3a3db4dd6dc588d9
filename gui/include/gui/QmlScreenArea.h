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

    // Sets the margins within which Qt keeps a pop-up in its window so that
    // it stays within the visible area of the item's window, margin from
    // its edges; nothing without a window.
    Q_INVOKABLE void fitMargins(QObject* popup, QQuickItem* item, qreal margin) const;

    // Where a pop-up of the given width and height goes beside a control,
    // never over it: its top at below, or where it does not fit there and
    // more room lies above, its bottom at above (above first with
    // preferAbove, while it fits there or more room lies above). Its left
    // edge at x, moved to keep within the visible area less margin; its
    // height cut to the room on its side. In the item's coordinates.
    Q_INVOKABLE QRectF besideRect(QQuickItem* item, qreal x, qreal below, qreal above, qreal width,
                                  qreal height, bool preferAbove, qreal margin) const;

    // Where a drop-down (a window of its own) of the given height opens
    // beside the title of a menu bar, on the available area of the title's
    // screen, in global coordinates: below the title where it fits there or
    // more room lies below, else above it. The top is the drop-down's, the
    // height the room on its side; empty without a window.
    Q_INVOKABLE QRectF dropDownArea(QQuickItem* title, qreal height) const;
};

}  // namespace Gui::Qml
