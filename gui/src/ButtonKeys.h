#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Gui {

// Return and Enter press the target button as Space does: they reach it as
// Space, so that it shows pressed while the key is down, toggles when
// checkable and clicks on the release, with every handler of Space. Keys the
// button leaves go on to its ancestors as Return or Enter.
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
};

}  // namespace Gui
