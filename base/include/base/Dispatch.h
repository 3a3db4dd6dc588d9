#pragma once

// Moving work onto the thread of a Qt object. Every call is queued, also from
// the object's own thread, and dropped once the object is gone; the check made
// at delivery, on the object's own thread, is the one that protects the call.

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace Base::Dispatch {

// Queues f (callable without arguments) to the thread of context. The queued
// slot object owns f; it is released after delivery or, when context dies
// first, together with the pending event.
template <class F>
void executeInContextThread(const QPointer<QObject>& context, F&& f)
{
    QObject* target = context.data();
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target,
        [guard = context, fn = std::forward<F>(f)]() mutable {
            if (guard)
                fn();
        },
        Qt::QueuedConnection);
}

// A copyable callable that, called on any thread with any arguments, queues f
// with copies of those arguments to the thread of context.
template <class F>
auto executableInContextThread(QObject* context, F&& f)
{
    return [guard = QPointer<QObject>(context), fn = std::decay_t<F>(std::forward<F>(f))](auto&&... args) {
        if (!guard)
            return;
        executeInContextThread(guard,
            [fn, values = std::make_tuple(std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))...)]() mutable {
                std::apply(fn, values);
            });
    };
}

// Calls member on object with whatever arguments the callable gets. A QObject
// target is held by a guarded pointer and the call is skipped once it is gone;
// any other target is held by a plain pointer and the caller guards it.
template <class Member, class Object>
auto bind(Member&& member, Object* object)
{
    static_assert(std::is_member_function_pointer_v<std::decay_t<Member>>, "bind takes a member function");
    if constexpr (std::is_base_of_v<QObject, Object>) {
        return [fn = std::decay_t<Member>(member), guard = QPointer<Object>(object)](auto&&... args) {
            using Result = std::invoke_result_t<std::decay_t<Member>, Object*, decltype(args)...>;
            Object* target = guard.data();
            if constexpr (std::is_void_v<Result>) {
                if (target)
                    std::invoke(fn, target, std::forward<decltype(args)>(args)...);
            } else {
                return target ? std::invoke(fn, target, std::forward<decltype(args)>(args)...) : Result{};
            }
        };
    } else {
        return [fn = std::decay_t<Member>(member), object](auto&&... args) -> decltype(auto) {
            return std::invoke(fn, object, std::forward<decltype(args)>(args)...);
        };
    }
}

}  // namespace Base::Dispatch
