/*
 * A Qt-facing wrapper that builds the probe. It passes the configured URLs plus one last URL,
 * taken from settings or the built-in one, along with callbacks that raise reachableChanged and
 * reachableUpdated on this object. Queries and checkNow go straight through to the probe.
 */
#include <base/NetworkReachability.h>

#include <string>
#include <vector>

#include <QSettings>

#include <base/Dispatch.h>
#include <marlo/http/HttpApplicationContext.h>

#include "NetworkReachabilityProbe.h"

namespace Base {

namespace {
const char* const urlKey = "NetworkReachability/url";
}

class NetworkReachabilityImpl : public DefaultNetworkReachability {
public:
    using DefaultNetworkReachability::DefaultNetworkReachability;
    ~NetworkReachabilityImpl() override = default;
};

NetworkReachability::NetworkReachability(marlo::http::HttpApplicationContext& context, const QStringList& urls)
{
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(urls.size()));
    for (const QString& url : urls)
        list.push_back(url.toStdString());

    // Lets a run probe a server of its choosing (a loopback one in tests).
    const QString configured = QSettings().value(urlKey).toString();
    // The probe appends this after the given URLs, so it is tried last in the first cycle.
    std::string last = configured.isEmpty() ? std::string(DefaultNetworkReachability::builtInUrl)
                                            : configured.toStdString();

    auto changed = Dispatch::executableInContextThread(this, Dispatch::bind(&NetworkReachability::reachableChanged, this));
    auto updated = Dispatch::executableInContextThread(this, Dispatch::bind(&NetworkReachability::reachableUpdated, this));
    // The timings come from the test seam, which is default-built unless
    // setNetworkReachabilityTimings replaced it; the probe starts its first cycle while it is
    // being built.
    m_impl = std::make_unique<NetworkReachabilityImpl>(context, std::move(list), std::move(last), std::move(changed),
                                                       std::move(updated), detail::networkReachabilityTimings());
}

NetworkReachability::~NetworkReachability() = default;

bool NetworkReachability::isReachable() const
{
    return m_impl->isReachable();
}

void NetworkReachability::checkNow()
{
    m_impl->checkNow();
}

void NetworkReachability::initializeWith(NetworkReachability* object)
{
    holder() = object;
}

}  // namespace Base
