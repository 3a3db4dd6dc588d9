#pragma once

#include <QObject>

class QQuickWindow;

namespace Gui {

// Qt Quick's software scene graph paints the whole logical units of a window
// only (its renderer truncates the picture's size to them). At a fractional
// scale the window has a pixel or two more on the right and at the bottom;
// nothing paints them and the screen shows them black, where OpenGL stretches
// the scene over every pixel. This paints them with the pixels beside them,
// after everything else of each frame. At such a scale it also has each frame
// paint the whole window: the renderer paints again only the logical units
// of what changed, and a pixel that an item covered in part, when more was
// painted, kept the item's colour after the item had gone.
class SoftwareWindowEdges : public QObject {
    Q_OBJECT
public:
    // From now on every Qt Quick window of the application that draws in
    // software gets its edges painted when it is shown.
    static void install();

    // The window's edges painted from its next frame on; nothing when it
    // draws with a GPU or already has them.
    static void cover(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace Gui
