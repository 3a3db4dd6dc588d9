#include <SoftwareUpdate/Manager.h>

namespace SoftwareUpdate {

Manager::Manager(const QString&, const QString&, const QString&, const QString&,
                 marlo::http::HttpApplicationContext&, const std::shared_ptr<marlo::http::HttpRequestsPool>&,
                 QObject* parent)
    : QObject(parent)
{
}

Manager::~Manager() = default;

bool Manager::isBetaAccessEnabled() const
{
    return m_betaAccessEnabled;
}

void Manager::setBetaAccessEnabled(bool enabled)
{
    if (enabled == m_betaAccessEnabled)
        return;
    m_betaAccessEnabled = enabled;
    emit betaAccessEnabledChanged();
}

}  // namespace SoftwareUpdate
