#include <gui/SoftwareWindowEdges.h>

#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QtMath>

namespace Gui {

namespace {

const QString itemName = QStringLiteral("marloSoftwareWindowEdges");

// How far in (logical units) a change marks an edge for painting again: the
// pixels an edge is painted from lie within three units of the window's
// border at a scale of one or more.
constexpr qreal reach = 4;

// The device pixels that Qt's software renderer paints of a picture: those
// within the whole logical units (it truncates the size, and the clip rounds
// the last unit's far end). A partly covered one counts as unpainted.
int paintedPixels(int pixels, qreal ratio)
{
    const int units = static_cast<int>(pixels / ratio);
    return qMin(pixels, qFloor(units * ratio));
}

// One edge (the right columns or the bottom rows) that Qt leaves unpainted,
// painted at the end of the frame with the last painted column or row; the
// corner takes the last painted pixel on both edges alike.
class EdgeNode : public QSGRenderNode {
public:
    enum Side { Right, Bottom };

    EdgeNode(QQuickWindow* window, Side side) : m_window(window), m_side(side) {}

    bool setWindowSize(const QSizeF& size)
    {
        if (size == m_size)
            return false;
        m_size = size;
        return true;
    }

    StateFlags changedStates() const override { return {}; }

    // Bounded, so that only the strip along the edge is marked and shown again.
    RenderingFlags flags() const override { return BoundedRectRendering; }

    QRectF rect() const override
    {
        if (m_side == Right)
            return QRectF(m_size.width() - reach, 0, reach + 1, m_size.height() + 1);
        return QRectF(0, m_size.height() - reach, m_size.width() + 1, reach + 1);
    }

    void render(const RenderState*) override
    {
        auto* painter = static_cast<QPainter*>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        // Layers and grabs into pictures of whole units leave nothing out.
        if (!painter || !painter->device() || painter->device()->devType() != QInternal::Image)
            return;
        const auto* picture = static_cast<const QImage*>(painter->device());
        const qreal ratio = picture->devicePixelRatioF();
        const int width = picture->width();
        const int height = picture->height();
        const int paintedWidth = paintedPixels(width, ratio);
        const int paintedHeight = paintedPixels(height, ratio);
        if (paintedWidth < 1 || paintedHeight < 1)
            return;
        const QRect corner(paintedWidth - 1, paintedHeight - 1, 1, 1);
        QRect source;
        QRect target;
        QRect beyondCorner;
        if (m_side == Right) {
            if (paintedWidth >= width)
                return;
            source = QRect(paintedWidth - 1, 0, 1, height);
            target = QRect(paintedWidth, 0, width - paintedWidth, height);
            beyondCorner = QRect(0, paintedHeight, 1, height - paintedHeight);
        } else {
            if (paintedHeight >= height)
                return;
            source = QRect(0, paintedHeight - 1, width, 1);
            target = QRect(0, paintedHeight, width, height - paintedHeight);
            beyondCorner = QRect(paintedWidth, 0, width - paintedWidth, 1);
        }
        QImage strip = picture->copy(source);
        strip.setDevicePixelRatio(1);
        if (!beyondCorner.isEmpty()) {
            QImage cornerPixel = picture->copy(corner);
            cornerPixel.setDevicePixelRatio(1);
            QPainter stripPainter(&strip);
            stripPainter.setCompositionMode(QPainter::CompositionMode_Source);
            stripPainter.drawImage(beyondCorner, cornerPixel);
        }

        painter->save();
        painter->setClipping(false);
        painter->setOpacity(1);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        // In device pixels: the painter scales by the ratio itself.
        painter->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter->drawImage(QRectF(target), strip);
        painter->restore();
    }

private:
    QQuickWindow* m_window;
    Side m_side;
    QSizeF m_size;
};

// The whole window, drawing nothing. Marked changed, it makes the renderer
// paint again all that lies below it, that is everything: Qt's software
// renderer paints the whole logical units of what changed, and at a
// fractional scale those begin and end inside device pixels. A pixel row or
// column that an item covered in part when more was painted (the first
// frame, a new size) is then never painted again once the item hides or
// moves, and keeps its colour on the screen.
class WholeWindowNode : public QSGRenderNode {
public:
    void setWindowSize(const QSizeF& size) { m_size = size; }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(), m_size); }
    void render(const RenderState*) override {}

private:
    QSizeF m_size;
};

// Above every item of the window, of no size: it takes no input and is
// found by no hit test, while its nodes reach the window's edges.
class EdgeItem : public QQuickItem {
public:
    explicit EdgeItem(QQuickWindow* window) : QQuickItem(window->contentItem())
    {
        setObjectName(itemName);
        setFlag(ItemHasContents);
        setZ(std::numeric_limits<qreal>::max());
        QObject::connect(window, &QWindow::widthChanged, this, &QQuickItem::update);
        QObject::connect(window, &QWindow::heightChanged, this, &QQuickItem::update);
        // The software renderer draws on this thread, so the node may be
        // marked as each frame is about to be drawn: every frame drawn
        // paints the whole window, and none is added.
        QObject::connect(window, &QQuickWindow::beforeRendering, this, [this] {
            const qreal ratio = this->window() ? this->window()->effectiveDevicePixelRatio() : 1;
            if (m_whole && !qFuzzyCompare(ratio, std::round(ratio)))
                m_whole->markDirty(QSGNode::DirtyForceUpdate);
        }, Qt::DirectConnection);
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, this, [this] { m_whole = nullptr; },
                         Qt::DirectConnection);
    }

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override
    {
        if (!node) {
            node = new QSGNode;
            m_whole = new WholeWindowNode;
            node->appendChildNode(m_whole);
            node->appendChildNode(new EdgeNode(window(), EdgeNode::Right));
            node->appendChildNode(new EdgeNode(window(), EdgeNode::Bottom));
        }
        const QSizeF size(window()->width(), window()->height());
        m_whole->setWindowSize(size);
        for (QSGNode* child = m_whole->nextSibling(); child; child = child->nextSibling()) {
            if (static_cast<EdgeNode*>(child)->setWindowSize(size))
                child->markDirty(QSGNode::DirtyGeometry);
        }
        return node;
    }

    void releaseResources() override { m_whole = nullptr; }

private:
    WholeWindowNode* m_whole = nullptr;
};

}  // namespace

void SoftwareWindowEdges::install()
{
    auto* application = QCoreApplication::instance();
    if (!application || application->findChild<SoftwareWindowEdges*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new SoftwareWindowEdges(application));
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quickWindow = qobject_cast<QQuickWindow*>(window); quickWindow && quickWindow->isVisible())
            cover(quickWindow);
    }
}

void SoftwareWindowEdges::cover(QQuickWindow* window)
{
    QSGRendererInterface* renderer = window->rendererInterface();
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        return;
    if (window->contentItem()->findChild<QQuickItem*>(itemName, Qt::FindDirectChildrenOnly))
        return;
    new EdgeItem(window);
}

bool SoftwareWindowEdges::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* window = qobject_cast<QQuickWindow*>(watched))
            cover(window);
    }
    return false;
}

}  // namespace Gui
