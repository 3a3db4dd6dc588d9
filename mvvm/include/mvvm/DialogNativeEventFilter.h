#pragma once

#include <QtCore/QAbstractNativeEventFilter>

namespace Mvvm::Qml {

// Lets every native event pass; this platform has none to catch.
class DialogNativeEventFilter : public QAbstractNativeEventFilter
{
public:
    ~DialogNativeEventFilter() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
};

}  // namespace Mvvm::Qml
