/*
 * Hands every native event on to Qt: the filter never consumes one and leaves the result
 * untouched.
 */
#include <mvvm/DialogNativeEventFilter.h>

namespace Mvvm::Qml {

DialogNativeEventFilter::~DialogNativeEventFilter() = default;

bool DialogNativeEventFilter::nativeEventFilter(const QByteArray&, void*, long*)
{
    return false;
}

}  // namespace Mvvm::Qml
