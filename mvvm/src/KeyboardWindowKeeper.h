#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWindow;

namespace Mvvm::Qml::detail {

// Keeps the keyboard in the program's own windows. A window manager gives it
// to a new main window and back to the window a dialog belongs to; an X
// server alone does neither, and leaves it on the root window, where no
// window of the program hears a key. So the main window asks for the
// keyboard when it shows, and a window that had the keyboard gives it back,
// as it closes, to the window that had it before (else to the window it
// belongs to, else to the main window). Watches every window of the
// application: the dialog manager's, Qt Widgets' dialogs and message boxes
// alike.
class KeyboardWindowKeeper : public QObject
{
public:
    explicit KeyboardWindowKeeper(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack(QWindow* closed, QWindow* before, QWindow* owner) const;

    // What had the keyboard when each shown window came.
    QHash<QWindow*, QPointer<QWindow>> m_before;
    // Windows shown so far: one shown after a window closed takes the
    // keyboard itself.
    quint64 m_shows = 0;
};

}  // namespace Mvvm::Qml::detail
