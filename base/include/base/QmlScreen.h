#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace Base::Qml {

// Follows the screen a window lies on, for QML that must match its pixel
// density. Every change of window, screen or screen geometry announces the
// ratio again, whether or not its value changed.
class Screen : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio NOTIFY devicePixelRatioChanged)

public:
    explicit Screen(QObject* parent = nullptr);

    QWindow* window() const;
    void setWindow(QWindow* window);
    // The followed screen's ratio; without one the application's (the
    // highest of its screens), or 1 without a GUI application.
    double devicePixelRatio() const;

signals:
    void windowChanged();
    void devicePixelRatioChanged();

protected slots:
    void resetScreen();
    void updateProperties();

private:
    QPointer<QWindow> m_window;
    QPointer<QScreen> m_screen;
};

}  // namespace Base::Qml
