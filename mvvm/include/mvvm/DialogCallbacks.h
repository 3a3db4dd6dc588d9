#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QQuickItem;
class QQuickView;

namespace Mvvm::Qml {

// The bridge between one window and its QML root: tells the root about
// showing, hiding and state changes, asks it before closing, follows its
// title, full-screen state and size, and reports closed windows to the
// manager. Child and event filter of its view.
class DialogCallbacks : public QObject
{
    Q_OBJECT

public:
    explicit DialogCallbacks(QQuickView* view);

    // Asks the root's dialogCanClose() method or function property (true
    // when it has neither). A refusal brings the main window forward.
    static bool dialogCanClose(QQuickItem* root);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void reloadDialogRequested();
    void dialogClosed(QPointer<QQuickView> view);
    void mainWindowClosed();

protected slots:
    void onTitleChanged();
    void onViewFullScreenChanged();
    void onWidthChanged();
    void onHeightChanged();
    void onDockIconClicked();

private:
    QQuickItem* root() const;
    void callRoot(const char* method) const;
    // For a fixed-size root the window stays fixed at the new size.
    void followRootSize(const char* property, bool width);
    bool handleClose(QEvent* event);

    QPointer<QQuickView> m_view;
};

}  // namespace Mvvm::Qml
