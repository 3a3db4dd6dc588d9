#pragma once

// Whether the network, and through it the maker's services, can be reached:
// a HEAD request on the HTTP context's executor every 60 s while reachable,
// every 10 s while not. Signals arrive on the object's thread.

#include <memory>

#include <QStringList>

#include <base/SafeSingleton.h>

namespace marlo::http {
class HttpApplicationContext;
}

namespace Base {

class NetworkReachabilityImpl;

class NetworkReachability : public SafeSingletonWithArgs<NetworkReachability> {
    Q_OBJECT
    Q_PROPERTY(bool reachable READ isReachable NOTIFY reachableChanged)

public:
    // urls are probed in order before the built-in address, which the
    // setting "NetworkReachability/url" replaces when present. The first
    // cycle starts at once.
    NetworkReachability(marlo::http::HttpApplicationContext& context, const QStringList& urls);
    // Waits for the running cycle to end; the context's executor must still run.
    ~NetworkReachability() override;

    // True until a cycle has found otherwise.
    virtual bool isReachable() const;
    Q_INVOKABLE virtual void checkNow();

    // Publishes object as instance() without owning it.
    static void initializeWith(NetworkReachability* object);

signals:
    void reachableChanged();
    // After every finished cycle.
    void reachableUpdated();

private:
    std::unique_ptr<NetworkReachabilityImpl> m_impl;
};

}  // namespace Base
