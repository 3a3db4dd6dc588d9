#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

class QQuickWindow;

namespace Gui {

// Keeps the keyboard's place in the application's windows where Qt loses it.
// Across a time a window was not active (a dialog of the desktop's, another
// program), Qt gives the focus back to the item that had it, but for the
// window's reason, so a control that marks only the keyboard's focus drops
// its frame: the item gets back the reason it had. An item that hides or is
// disabled while it has the keyboard (the page that opened a dialog went
// away) keeps it in Qt, where Tab goes on unseen: the control that shows in
// its place takes it (one button giving way to another), else the next
// stop, framed if it was. Installed on the application.
class KeyboardPlaceKeeper : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardPlaceKeeper(QObject* parent = nullptr);

    // Once per application, its parent.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Place
    {
        QPointer<QQuickItem> item;
        QVariant reason;
    };

    void watch(QQuickWindow* window);
    void focusChanged(QQuickWindow* window);
    void leaveLater(QQuickWindow* window, QQuickItem* from, const QVariant& reason, QQuickItem* stood);
    // Takes the keyboard off from, which cannot hold it: to the stop that
    // now stands where stood was (from itself, or the hidden item that Qt
    // left the keyboard's place with from), else on to the next stop.
    void leave(QQuickWindow* window, QQuickItem* from, const QVariant& reason, QQuickItem* stood);
    void moveOn(QQuickItem* from, const QVariant& reason, QQuickItem* stood);

    // The item each window's keyboard is on, watched for hiding.
    struct Watch
    {
        QPointer<QQuickItem> item;
        QList<QMetaObject::Connection> connections;
    };

    QHash<QQuickWindow*, Watch> m_watches;
    QHash<QQuickWindow*, Place> m_places;
};

}  // namespace Gui
