#pragma once

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace Mvvm::Qml {

class Dialog;

namespace detail {

// What the manager and the window callbacks share; exists before the
// manager and outlives it.
struct DialogState
{
    QPointer<Dialog> instance;
    bool quitOnMainWindowClosed = true;
    QStringList importPaths;
    QStringList pluginPaths;
    QMap<QString, QVariant> contextProperties;
    QMap<QString, QString> qmlComponentsContextProperties;
    QRect mainWindowRect;
};

DialogState& state();

// The view property by which the main window is recognised.
inline constexpr const char* dialogTypeProperty = "dialogType";

bool isMainWindow(const QObject* window);

}  // namespace detail
}  // namespace Mvvm::Qml
