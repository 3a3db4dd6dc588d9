/*
 * Connects one QQuickView to its QML root by name: as an event filter on the view it turns Show,
 * Hide, Close, the close shortcut and state changes into calls of root methods such as
 * dialogShowed, each made only when the root declares it without parameters. Hide also tells the
 * manager through dialogClosed, except for main windows that must survive a close. Close may ask
 * the root's dialogCanClose and records the main window rectangle before quitting or emitting
 * mainWindowClosed. Notify signals of dialogTitle and dialogFullScreen and the root's width and
 * height changes keep the window's title, state and size in line, with fixed-size roots re-pinned
 * at each change.
 */
#include <mvvm/DialogCallbacks.h>

#include <mvvm/Dialog.h>

#include "DialogState.h"
#include "WindowPlacement.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <algorithm>
#include <climits>

namespace Mvvm::Qml {
namespace {

// The signature must include its parentheses, such as "dialogShowed()"; a method that takes
// arguments does not match it.
bool hasMethod(const QObject* object, const char* signature)
{
    return object->metaObject()->indexOfMethod(signature) >= 0;
}

bool isFalse(const QVariant& value)
{
    // A missing property is not false, so a root without dialogResizable counts as resizable.
    return value.isValid() && !value.toBool();
}

}  // namespace

DialogCallbacks::DialogCallbacks(QQuickView* view)
    : QObject(view)
    , m_view(view)
{
    // Needed because dialogClosed carries a QPointer across queued connections.
    qRegisterMetaType<QPointer<QQuickView>>();
    if (QQuickItem* item = root()) {
        const QMetaObject* meta = item->metaObject();
        const auto follow = [&](const char* name, const char* slot) {
            // A property without a notify signal is not followed at all.
            const int index = meta->indexOfProperty(name);
            if (index >= 0 && meta->property(index).hasNotifySignal()) {
                const int slotIndex = metaObject()->indexOfSlot(slot);
                connect(item, meta->property(index).notifySignal(), this, metaObject()->method(slotIndex));
            }
        };
        follow("dialogTitle", "onTitleChanged()");
        follow("dialogFullScreen", "onViewFullScreenChanged()");
        if (hasMethod(item, "dialogCloseRequested()"))
            connect(item, SIGNAL(dialogCloseRequested()), view, SLOT(close()));
        connect(item, &QQuickItem::widthChanged, this, &DialogCallbacks::onWidthChanged);
        connect(item, &QQuickItem::heightChanged, this, &DialogCallbacks::onHeightChanged);
    }
    view->installEventFilter(this);
}

QQuickItem* DialogCallbacks::root() const
{
    return m_view ? m_view->rootObject() : nullptr;
}

void DialogCallbacks::callRoot(const char* method) const
{
    QQuickItem* item = root();
    // Called with no arguments and no return value read.
    if (item && hasMethod(item, QByteArray(method) + "()"))
        QMetaObject::invokeMethod(item, method);
}

bool DialogCallbacks::dialogCanClose(QQuickItem* root)
{
    bool canClose = true;
    // A declared method wins over a property of the same name.
    if (hasMethod(root, "dialogCanClose()")) {
        // A call that cannot be made keeps the preset; undefined reads false.
        QVariant result(true);
        QMetaObject::invokeMethod(root, "dialogCanClose", Q_RETURN_ARG(QVariant, result));
        canClose = result.toBool();
    } else if (root->metaObject()->indexOfProperty("dialogCanClose") >= 0) {
        const QVariant value = root->property("dialogCanClose");
        QJSValue function = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>() : QJSValue();
        // The property route closes only when it holds a callable function that returns true; any
        // other value, including a plain true, reads as a refusal.
        canClose = function.isCallable() && function.call().toBool();
    }
    if (!canClose)
        Dialog::showMainWindow();
    return canClose;
}

bool DialogCallbacks::eventFilter(QObject* watched, QEvent* event)
{
    // A view being destroyed still sends events from its window part, when it
    // is no QQuickView any more: leave those alone.
    if (m_view.isNull() || !qobject_cast<QQuickView*>(watched))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // The platform's close shortcut closes the view and is consumed.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Close)) {
            m_view->close();
            event->accept();
            return true;
        }
        break;
    case QEvent::Show:
        callRoot("dialogShowed");
        break;
    case QEvent::Hide:
        callRoot("dialogClosed");
        // A main window that only hides must survive for showMainWindow.
        if (m_view && !(detail::isMainWindow(m_view) && !detail::state().quitOnMainWindowClosed))
            emit dialogClosed(m_view);
        break;
    case QEvent::Close:
        return handleClose(event);
    case QEvent::WindowStateChange: {
        const Qt::WindowStates states = m_view->windowStates();
        // Minimised is checked before maximised; dialogRestored fires only when the old state was
        // one of the two.
        if (states & Qt::WindowMinimized)
            callRoot("dialogMinimized");
        else if (states & Qt::WindowMaximized)
            callRoot("dialogMaximized");
        else if (static_cast<QWindowStateChangeEvent*>(event)->oldState()
                 & (Qt::WindowMinimized | Qt::WindowMaximized))
            callRoot("dialogRestored");
        break;
    }
    default:
        break;
    }
    return false;
}

bool DialogCallbacks::handleClose(QEvent* event)
{
    detail::DialogState& state = detail::state();
    QQuickItem* item = root();
    // The root is asked only when quitting on main window close is set, but then for every window,
    // not only main ones; the ignored event and true result stop the close.
    if (item && state.quitOnMainWindowClosed && !dialogCanClose(item)) {
        event->ignore();
        return true;
    }
    if (m_view && detail::isMainWindow(m_view)) {
        // A fixed-size main window keeps no rectangle.
        item = root();
        // A fixed-size main window leaves an empty rectangle, which the manager's destructor does
        // not save and showDialog answers by centring.
        state.mainWindowRect = item && isFalse(item->property("dialogResizable")) ? QRect() : m_view->geometry();
        if (state.quitOnMainWindowClosed)
            QCoreApplication::quit();
        else
            emit mainWindowClosed();
    }
    // The close goes on to the view, which then hides.
    return false;
}

void DialogCallbacks::onTitleChanged()
{
    QQuickItem* item = root();
    if (!item)
        return;
    if (const QVariant title = item->property("dialogTitle"); title.isValid())
        m_view->setTitle(title.toString());
    // A new title may be wider, so a fixed-size window is widened to fit it.
    if (isFalse(item->property("dialogResizable")))
        followRootSize("width", true);
}

void DialogCallbacks::onViewFullScreenChanged()
{
    QQuickItem* item = root();
    if (!item)
        return;
    if (const QVariant fullScreen = item->property("dialogFullScreen"); fullScreen.isValid()) {
        // The new value is applied through showFullScreen or showNormal, not by setting the state
        // flags.
        if (fullScreen.toBool())
            m_view->showFullScreen();
        else
            m_view->showNormal();
    }
}

void DialogCallbacks::onWidthChanged()
{
    followRootSize("width", true);
}

void DialogCallbacks::onHeightChanged()
{
    followRootSize("height", false);
}

// Reads the root's width or height. Example: a fixed root 150 wide whose title needs 220 gives a
// 220-wide window, then pinned at that size.
void DialogCallbacks::followRootSize(const char* property, bool width)
{
    QQuickItem* item = root();
    if (!item)
        return;
    const QVariant value = item->property(property);
    if (!value.isValid())
        return;
    const bool fixed = isFalse(item->property("dialogResizable"));
    if (fixed) {
        m_view->setMinimumSize(QSize(-1, -1));
        m_view->setMaximumSize(QSize(INT_MAX, INT_MAX));
    }
    if (width)
        m_view->setWidth(fixed ? std::max(value.toInt(), detail::titleBarWidth(m_view->title())) : value.toInt());
    else
        m_view->setHeight(value.toInt());
    if (fixed) {
        m_view->setMinimumSize(m_view->size());
        m_view->setMaximumSize(m_view->size());
    }
    m_view->update();
}

void DialogCallbacks::onDockIconClicked()
{
    if (!m_view)
        return;
    // A hidden or minimised window is shown first; the raise happens every time.
    if (!m_view->isVisible() || (m_view->windowStates() & Qt::WindowMinimized))
        m_view->show();
    m_view->raise();
}

}  // namespace Mvvm::Qml
