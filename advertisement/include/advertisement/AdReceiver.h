#pragma once

// What the main window shows of the ads: each delivered ad as its address,
// its link text and the id of its banner in the "bannerProvider" images;
// a click opens the ad's web page. Shows and clicks go to analytics.

#include <memory>

#include <QObject>
#include <QString>

#include <feedback/Ad.h>

class QQuickImageProvider;

namespace Base::Qml {
class ImageProvider;
}

namespace AppUtils::Qml {

class AdReceiver : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool advertisementEnabled READ isAdvertisementEnabled WRITE setAdvertisementEnabled NOTIFY
                   advertisementEnabledChanged)
public:
    // Listens to the retriever singleton, which must exist by now.
    explicit AdReceiver(QObject* parent = nullptr);
    ~AdReceiver() override;

    bool isAdvertisementEnabled() const { return m_advertisementEnabled; }
    // Also shows or hides the banner for the retriever's request rules.
    void setAdvertisementEnabled(bool enabled);

    // Opens the last ad's page when it is a web address.
    Q_INVOKABLE void showAdvertisement() const;

    QQuickImageProvider* bannerProvider() const;
    Feedback::Ad advertisement() const { return m_advertisement; }

signals:
    void advertisementReceived(const QString& url, const QString& text, const QString& banner);
    void advertisementEnabledChanged();

protected slots:
    virtual void onAdvertisementReceived(const Feedback::Ad& ad);

private:
    std::shared_ptr<Base::Qml::ImageProvider> m_bannerProvider;
    Feedback::Ad m_advertisement;
    bool m_advertisementEnabled = false;
};

}  // namespace AppUtils::Qml
