/*
 * Holds the proxy form's edited values for QML: a combo list of proxy types plus host, port, login
 * and password strings, with each setter signalling only on a real change. ProxyViewModel fills
 * and reads it, and passes in the type numbers to offer.
 */
#include <apputils/SetupProxyViewModel.h>

#include <apputils/ProxyViewModel.h>
#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>

namespace AppUtils::Qml {

namespace {

QString typeLabel(int type)
{
    switch (type) {
    case ProxyViewModel::HTTPS:
        return QStringLiteral("https");
    case ProxyViewModel::SOCKS4:
        return QStringLiteral("socks4");
    case ProxyViewModel::SOCKS5:
        return QStringLiteral("socks5");
    default:
        // AutoDetect and any other number get an empty label.
        return QString();
    }
}

}  // namespace

SetupProxyViewModel::SetupProxyViewModel(const QVector<int>& types)
{
    QList<QVariant> entries;
    for (const int type : types)
        entries << QVariant::fromValue(Gui::ComboBoxItemData(typeLabel(type), type));
    m_proxyTypeList = std::make_unique<Gui::ListModelWithIndex>(entries);
    // The first offered type starts selected.
    m_proxyTypeList->setIndex(0);
}

SetupProxyViewModel::~SetupProxyViewModel() = default;

Gui::ListModelWithIndex* SetupProxyViewModel::proxyTypeList() const
{
    return m_proxyTypeList.get();
}

QString SetupProxyViewModel::host() const
{
    return m_host;
}

QString SetupProxyViewModel::port() const
{
    return m_port;
}

QString SetupProxyViewModel::login() const
{
    return m_login;
}

QString SetupProxyViewModel::password() const
{
    return m_password;
}

void SetupProxyViewModel::setHost(const QString& host)
{
    // Skipping equal values avoids change signals when resetSetup writes back unchanged fields.
    if (host == m_host)
        return;
    m_host = host;
    emit hostChanged();
}

void SetupProxyViewModel::setPort(const QString& port)
{
    if (port == m_port)
        return;
    m_port = port;
    emit portChanged();
}

void SetupProxyViewModel::setLogin(const QString& login)
{
    if (login == m_login)
        return;
    m_login = login;
    emit loginChanged();
}

void SetupProxyViewModel::setPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit passwordChanged();
}

}  // namespace AppUtils::Qml
