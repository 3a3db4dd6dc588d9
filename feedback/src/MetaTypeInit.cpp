/*
 * Registers the library's Qt meta types, along with any registrations that other code adds, as a
 * Qt pre-routine, which Qt runs when the application object is created. The library's own static
 * MetaTypeInit object arranges this, and later MetaTypeInit objects do not arrange it again.
 */
#include <feedback/MetaTypeInit.h>

#include <atomic>
#include <mutex>
#include <vector>

#include <QCoreApplication>
#include <QMetaType>

#include <feedback/Ad.h>
#include <feedback/Message.h>

namespace Feedback {

namespace {

std::mutex& registrationMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& registrations()
{
    static std::vector<std::function<void()>> list;
    return list;
}

template <class T>
void registerOnce(const char* name)
{
    // A name Qt already knows is left alone, so registerTypes may run more than once.
    if (QMetaType::type(name) == QMetaType::UnknownType)
        qRegisterMetaType<T>(name);
}

void preRoutine()
{
    MetaTypeInit::registerTypes();
}

std::atomic_bool arranged{false};

}  // namespace

MetaTypeInit::MetaTypeInit()
{
    // exchange lets only the first constructor, on any thread, add the pre-routine.
    if (!arranged.exchange(true))
        qAddPreRoutine(&preRoutine);
}

void MetaTypeInit::addRegistration(std::function<void()> registration)
{
    std::lock_guard lock(registrationMutex());
    registrations().push_back(std::move(registration));
}

void MetaTypeInit::registerTypes()
{
    registerOnce<Ad>("Feedback::Ad");
    registerOnce<Message>("Feedback::Message");
    registerOnce<MessageAction>("Feedback::MessageAction");
    // The list is copied under the lock and run without it, so a registration may itself call
    // addRegistration without deadlocking. Anything added during the loop runs only on a later
    // registerTypes.
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(registrationMutex());
        copy = registrations();
    }
    for (const auto& registration : copy)
        registration();
}

// The library's own static registration object.
static const MetaTypeInit metaTypeInit;

}  // namespace Feedback
