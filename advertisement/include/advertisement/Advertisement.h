#pragma once

// The process-wide ad retriever: loads the ad feed once, limits how often an
// ad is asked for, fetches each banner once on Qt's global thread pool and
// delivers ads, with their decoded banners, on its own thread.

#include <functional>

#include <QDateTime>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <advertisement/Provider.h>
#include <base/SafeSingleton.h>
#include <feedback/Ad.h>

namespace marlo::http {
class HttpApplicationContext;
}

namespace Feedback {

class Advertisement : public Base::SafeSingletonWithArgs<Advertisement> {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY adEnabledChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    using Clock = std::function<QDateTime()>;

    ~Advertisement() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // At most one request per 30 s while the banner is visible, per 180 s
    // while hidden, and only from the third launch (the eleventh while hidden).
    Q_INVOKABLE void retreive(const QString& context = QString());
    Q_INVOKABLE void retreiveIgnoringRestrictions(const QString& context = QString());

    void processAdvertisment(marlo::advertisement::provider::State state,
                             const boost::shared_ptr<marlo::advertisement::provider>& provider);

    // The local time the request intervals are measured with; an empty clock
    // restores the system's.
    static void setClock(Clock clock);

signals:
    void adEnabledChanged();
    void visibleChanged();
    void initialized();
    void retreived(const Feedback::Ad& ad);

protected slots:
    void internalRetreived();

protected:
    Advertisement(marlo::http::HttpApplicationContext& context, const QString& applicationId, const QString& version,
                  const QString& feedUrl);

private:
    Ad makeAd(const marlo::advertisement::instance& chosen, const QPixmap& banner) const;

    boost::shared_ptr<marlo::advertisement::provider> m_provider;
    marlo::http::HttpApplicationContext& m_context;
    QMap<QString, QPixmap> m_bannerCache;
    bool m_enabled = true;
    bool m_visible = true;
    QDateTime m_lastRequestTime;
};

}  // namespace Feedback
