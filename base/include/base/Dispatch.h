#pragma once

// Moving work onto the thread of a Qt object. Every call is queued, also from
// the object's own thread, and dropped once the object is gone.
//
// A worker thread never touches the object itself: it posts through the
// object's liveness record, which the object's destruction clears under the
// same lock the post holds. A call is therefore either queued while the object
// still lives (and dropped with its pending events) or not queued at all.

#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <base/HandOver.h>

namespace Base::Dispatch {

namespace Detail {

// Whether one QObject still lives, readable from any thread.
struct Liveness {
    std::mutex mutex;
    QObject* object = nullptr;
};

// The record of object, made (once per object) on first use; call it on a
// thread where object is known to live, normally its own.
std::shared_ptr<Liveness> livenessOf(const QObject* object);

}  // namespace Detail

// A copyable handle on a QObject for posting to it from any thread. Make it
// where the object is known to live (normally on its own thread, for example
// in the member that starts the background work) and hand the handle to the
// worker; a raw or guarded pointer read on the worker could already dangle.
class Context {
public:
    Context() = default;
    explicit Context(const QObject* object) : m_liveness(object ? Detail::livenessOf(object) : nullptr) {}

    // Whether the object still lives; meaningful on the object's own thread.
    bool alive() const
    {
        if (!m_liveness)
            return false;
        const std::lock_guard<std::mutex> lock(m_liveness->mutex);
        return m_liveness->object != nullptr;
    }

    // Queues f to the object's thread unless the object is gone; the queued
    // call runs only if the object still lives at delivery. False when
    // nothing was queued.
    template <class F>
    bool post(F&& f) const
    {
        if (!m_liveness)
            return false;
        auto call = [liveness = m_liveness, fn = std::decay_t<F>(std::forward<F>(f))]() mutable {
            HandOver::handedOver(liveness.get());
            {
                const std::lock_guard<std::mutex> lock(liveness->mutex);
                if (!liveness->object)
                    return;
            }
            fn();
        };
        const std::lock_guard<std::mutex> lock(m_liveness->mutex);
        if (!m_liveness->object)
            return false;
        // Qt's event queue carries the call to the object's thread.
        HandOver::handOverBegin(m_liveness.get());
        QMetaObject::invokeMethod(m_liveness->object, std::move(call), Qt::QueuedConnection);
        HandOver::handOverEnd();
        return true;
    }

private:
    std::shared_ptr<Detail::Liveness> m_liveness;
};

// Queues f (callable without arguments) to the thread of context. The queued
// slot object owns f; it is released after delivery or, when context dies
// first, together with the pending event.
template <class F>
void executeInContextThread(const Context& context, F&& f)
{
    context.post(std::forward<F>(f));
}

// A copyable callable that, called on any thread with any arguments, queues f
// with copies of those arguments to the thread of context. Make it where
// context lives.
template <class F>
auto executableInContextThread(QObject* context, F&& f)
{
    return [target = Context(context), fn = std::decay_t<F>(std::forward<F>(f))](auto&&... args) {
        target.post([fn, values = std::make_tuple(std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))...)]() mutable {
            std::apply(fn, values);
        });
    };
}

// Calls member on object with whatever arguments the callable gets. A QObject
// target is held by a guarded pointer and the call is skipped once it is gone
// (a check that holds on the object's own thread); any other target is held by
// a plain pointer and the caller guards it.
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
