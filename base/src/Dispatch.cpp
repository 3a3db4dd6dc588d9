#include <base/Dispatch.h>

#include <unordered_map>

namespace Base::Dispatch::Detail {

namespace {

// One record per living object, so that every hand-over to a long-lived
// object shares one record and one connection.
std::mutex registryMutex;
std::unordered_map<QObject*, std::shared_ptr<Liveness>> registry;

}  // namespace

std::shared_ptr<Liveness> livenessOf(const QObject* constObject)
{
    // Posting needs the object itself; the record never changes it.
    QObject* object = const_cast<QObject*>(constObject);
    const std::lock_guard<std::mutex> lock(registryMutex);
    std::shared_ptr<Liveness>& entry = registry[object];
    if (entry)
        return entry;
    entry = std::make_shared<Liveness>();
    entry->object = object;
    // destroyed is emitted from QObject's destructor on the destroying thread,
    // before the object's pending events and its memory go; this direct call
    // clears the record there, after any post in progress has finished.
    QObject::connect(object, &QObject::destroyed, [record = entry, object] {
        {
            const std::lock_guard<std::mutex> registryLock(registryMutex);
            registry.erase(object);
        }
        const std::lock_guard<std::mutex> recordLock(record->mutex);
        record->object = nullptr;
    });
    return entry;
}

}  // namespace Base::Dispatch::Detail
