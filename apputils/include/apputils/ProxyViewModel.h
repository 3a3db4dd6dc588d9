#pragma once

// The proxy in force for a proxy page, as the HTTP client's proxy record,
// and the fields being edited. Neither is kept in the settings store: the
// host loads and saves the record.

#include <memory>

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <apputils/SetupProxyViewModel.h>
#include <marlo/http/HttpConnectionSettings.h>

namespace AppUtils::Qml {

class ProxyViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppUtils::Qml::SetupProxyViewModel* setupProxyViewModel READ setupProxyViewModel CONSTANT)
    Q_PROPERTY(bool proxyDefined READ proxyDefined NOTIFY proxyDefinedChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY proxyEnabledChanged)
    Q_PROPERTY(ProxyType proxyType READ proxyType NOTIFY proxyChanged)
    Q_PROPERTY(QString host READ host NOTIFY proxyChanged)
    Q_PROPERTY(QString port READ port NOTIFY proxyChanged)
    Q_PROPERTY(QString login READ login NOTIFY proxyChanged)
    Q_PROPERTY(QString password READ password NOTIFY proxyChanged)

public:
    enum ProxyType {
        AutoDetect = -1,
        HTTPS = 0,
        SOCKS4 = 1,
        SOCKS5 = 2,
    };
    Q_ENUM(ProxyType)

    explicit ProxyViewModel(const QVector<ProxyType>& types);
    ~ProxyViewModel() override;

    // On, and with a host.
    bool isEnabled() const;
    void setEnabled(bool enabled);

    ProxyType proxyType() const;
    QString host() const;
    // Empty unless the record's port reads as a 16-bit port number.
    QString port() const;
    QString login() const;
    QString password() const;
    // Host and port given, login and password both given or both not.
    bool proxyDefined() const;

    marlo::http::HttpProxySettings proxySettings() const;
    // Ignores a record that differs only in being on or off.
    void setProxySettings(const marlo::http::HttpProxySettings& settings);

    SetupProxyViewModel* setupProxyViewModel() const;

    // Saves the edited fields as the proxy in force.
    Q_INVOKABLE void setup();
    // Puts the proxy in force back into the edited fields.
    Q_INVOKABLE void resetSetup();
    Q_INVOKABLE void resetProxyValues();

    // Makes the view model's proxy Qt's own; null turns Qt's proxy off.
    // Whether the proxy is enabled is the caller's business.
    static void setApplicationProxy(const QSharedPointer<ProxyViewModel>& viewModel);

signals:
    void proxyDefinedChanged();
    void proxyEnabledChanged();
    void proxyChanged();

private:
    QVector<ProxyType> m_types;
    marlo::http::HttpProxySettings m_settings;
    std::unique_ptr<SetupProxyViewModel> m_setupProxyViewModel;
};

}  // namespace AppUtils::Qml
