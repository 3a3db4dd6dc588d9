#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Gui {

// Return and Enter press the target button as Space does: they reach it as
// a press and release of Space, so that it toggles when checkable and
// clicks, with every handler of Space. Like the library's other buttons it
// answers on the press, so that a window the click closes or opens never
// sees half a key. Keys the button leaves go on to its ancestors as Return
// or Enter.
class ButtonKeys : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ButtonKeys(QObject* parent = nullptr);

    QQuickItem* target() const;
    void setTarget(QQuickItem* target);
    bool isEnabled() const;
    void setEnabled(bool enabled);

signals:
    void targetChanged();
    void enabledChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> m_target;
    bool m_enabled = true;
    // Whether the button took the last press, whose release is its too.
    bool m_taken = false;
};

}  // namespace Gui
