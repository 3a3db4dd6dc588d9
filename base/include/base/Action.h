#pragma once

// A command for QML menus and buttons: triggering an enabled action runs its
// handler, if any, and emits triggered.

#include <functional>

#include <QObject>

namespace Base {

class Action : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

public:
    explicit Action(QObject* parent = nullptr);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    void setHandler(std::function<void()> handler);

public slots:
    void trigger();

signals:
    void enabledChanged();
    void triggered();

private:
    bool m_enabled = true;
    std::function<void()> m_handler;
};

}  // namespace Base
