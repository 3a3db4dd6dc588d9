#pragma once

#include <QMetaType>

namespace Base::detail {

// Registers T under name unless the name already maps to T's cached id, so a
// routine that runs again (a new application object) adds nothing.
template <typename T>
void registerMetaType(const char* name)
{
    if (QMetaType::type(name) != qMetaTypeId<T>())
        qRegisterMetaType<T>(name);
}

}  // namespace Base::detail
