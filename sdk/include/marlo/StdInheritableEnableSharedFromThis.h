#pragma once

// One shared-from-this anchor for classes with several bases that each want
// shared references to themselves: every such base derives virtually from
// the anchor, so the object holds a single std::enable_shared_from_this.

#include <memory>

namespace marlo {

class StdMultipleInheritableEnableSharedFromThis
    : public std::enable_shared_from_this<StdMultipleInheritableEnableSharedFromThis> {
public:
    virtual ~StdMultipleInheritableEnableSharedFromThis() = default;
};

template <class T>
class std_inheritable_enable_shared_from_this : public virtual StdMultipleInheritableEnableSharedFromThis {
public:
    // Both throw std::bad_weak_ptr when no std::shared_ptr owns the object.
    std::shared_ptr<T> shared_from_this()
    {
        return std::dynamic_pointer_cast<T>(StdMultipleInheritableEnableSharedFromThis::shared_from_this());
    }

    std::shared_ptr<const T> shared_from_this() const
    {
        return std::dynamic_pointer_cast<const T>(StdMultipleInheritableEnableSharedFromThis::shared_from_this());
    }

    std::weak_ptr<T> weak_from_this() { return shared_from_this(); }

    std::weak_ptr<const T> weak_from_this() const { return shared_from_this(); }
};

}  // namespace marlo
