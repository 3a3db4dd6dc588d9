#pragma once

// The update manager: the appcast check and the user's update choices. The
// beta flag lives here only; whoever wants it kept stores it.

#include <memory>

#include <QObject>
#include <QString>

namespace marlo::http {
class HttpApplicationContext;
class HttpRequestsPool;
}  // namespace marlo::http

namespace SoftwareUpdate {

class Manager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool betaAccessEnabled READ isBetaAccessEnabled WRITE setBetaAccessEnabled
                   NOTIFY betaAccessEnabledChanged)

public:
    Manager(const QString& appId, const QString& appName, const QString& appVersion, const QString& appCast,
            marlo::http::HttpApplicationContext& context,
            const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, QObject* parent = nullptr);
    ~Manager() override;

    bool isBetaAccessEnabled() const;
    void setBetaAccessEnabled(bool enabled);

signals:
    void betaAccessEnabledChanged();

private:
    bool m_betaAccessEnabled = false;
};

}  // namespace SoftwareUpdate
