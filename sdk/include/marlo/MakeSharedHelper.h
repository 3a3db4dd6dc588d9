#pragma once

#include <utility>

// Lets make_shared-style factories build classes whose constructors are
// protected: the helper derives from T and exposes a forwarding constructor.
// It adds no state and no behaviour, so a pointer to it converts to T freely.
template <class T>
class MakeSharedHelper : public T {
public:
    template <class... Args>
    explicit MakeSharedHelper(Args&&... args)
        : T(std::forward<Args>(args)...)
    {
    }

    ~MakeSharedHelper() {}
};
