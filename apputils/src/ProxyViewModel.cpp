/*
 * Holds the program's proxy settings for QML and moves them between three forms: the HTTP
 * library's settings record kept in m_settings, the edit form in the SetupProxyViewModel it owns,
 * and Qt's application-wide proxy. setup() reads the form into a new record, setProxySettings
 * stores it, signals QML and copies the stored values back into the form through resetSetup, and
 * setApplicationProxy turns a view model's values into a QNetworkProxy. Getters convert the
 * record's std::string fields to QString, and port() hides any value that is not a valid port
 * number.
 */
#include <apputils/ProxyViewModel.h>

#include <QNetworkProxy>
#include <QRegularExpression>

#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>

namespace AppUtils::Qml {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

// An optional sign, then decimal digits only, at most 65535.
bool isPortNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // An empty string, letters, spaces or a bare sign fail here, since at least one digit is
    // required; "8080" gives 8080 and passes, while "70000" matches but fails the range check.
    if (!match.hasMatch())
        return false;
    const QString digits = match.captured(1);
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    // Too many digits for 64 bits is far beyond 65535 too.
    return ok && value <= 65535;
}

int recordType(ProxyViewModel::ProxyType type)
{
    switch (type) {
    case ProxyViewModel::SOCKS4:
        return static_cast<int>(marlo::http::ProxyType::Socks4);
    case ProxyViewModel::SOCKS5:
        return static_cast<int>(marlo::http::ProxyType::Socks5);
    default:
        return static_cast<int>(marlo::http::ProxyType::Http);
    }
}

QVector<int> typeNumbers(const QVector<ProxyViewModel::ProxyType>& types)
{
    QVector<int> numbers;
    // Each enum value is stored as its int, which setup() later casts back to ProxyType from the
    // combo entry's data.
    for (const ProxyViewModel::ProxyType type : types)
        numbers << type;
    return numbers;
}

}  // namespace

ProxyViewModel::ProxyViewModel(const QVector<ProxyType>& types)
    : m_types(types), m_setupProxyViewModel(std::make_unique<SetupProxyViewModel>(typeNumbers(types)))
{
    m_settings.enabled = false;
}

ProxyViewModel::~ProxyViewModel() = default;

bool ProxyViewModel::isEnabled() const
{
    // A record with an empty address counts as off even when its enabled flag is set.
    return m_settings.enabled && !m_settings.address.empty();
}

void ProxyViewModel::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    m_settings.enabled = enabled;
    emit proxyEnabledChanged();
    emit proxyChanged();
}

ProxyViewModel::ProxyType ProxyViewModel::proxyType() const
{
    switch (m_settings.type) {
    case 0:
        return HTTPS;
    case 1:
        return SOCKS4;
    case 2:
        return SOCKS5;
    default:
        return AutoDetect;
    }
}

QString ProxyViewModel::host() const
{
    return fromUtf8(m_settings.address);
}

QString ProxyViewModel::port() const
{
    const QString port = fromUtf8(m_settings.port);
    return isPortNumber(port) ? port : QString();
}

QString ProxyViewModel::login() const
{
    return fromUtf8(m_settings.user);
}

QString ProxyViewModel::password() const
{
    return fromUtf8(m_settings.password);
}

bool ProxyViewModel::proxyDefined() const
{
    // Host and a valid port are required, and login and password must be both empty or both set:
    // user "a" with no password is not defined.
    return !host().isEmpty() && !port().isEmpty() && login().isEmpty() == password().isEmpty();
}

marlo::http::HttpProxySettings ProxyViewModel::proxySettings() const
{
    return m_settings;
}

void ProxyViewModel::setProxySettings(const marlo::http::HttpProxySettings& settings)
{
    if (settings.type == m_settings.type && settings.address == m_settings.address && settings.port == m_settings.port
        && settings.user == m_settings.user && settings.password == m_settings.password) {
        return;
    }
    m_settings = settings;
    emit proxyChanged();
    emit proxyEnabledChanged();
    emit proxyDefinedChanged();
    // Refills the edit form from the stored record, so the form shows the port as port() filters
    // it; for example, an invalid port comes back empty.
    resetSetup();
}

SetupProxyViewModel* ProxyViewModel::setupProxyViewModel() const
{
    return m_setupProxyViewModel.get();
}

void ProxyViewModel::setup()
{
    // HTTPS is used when the selected entry holds no ComboBoxItemData or its data is not an
    // integer.
    ProxyType type = HTTPS;
    const QVariant entry = m_setupProxyViewModel->proxyTypeList()->value();
    if (entry.canConvert<Gui::ComboBoxItemData>()) {
        bool ok = false;
        const int number = entry.value<Gui::ComboBoxItemData>().data().toInt(&ok);
        if (ok)
            type = static_cast<ProxyType>(number);
    }

    marlo::http::HttpProxySettings settings;
    settings.type = recordType(type);
    settings.address = toUtf8(m_setupProxyViewModel->host());
    settings.port = toUtf8(m_setupProxyViewModel->port());
    settings.user = toUtf8(m_setupProxyViewModel->login());
    settings.password = toUtf8(m_setupProxyViewModel->password());
    settings.enabled = true;
    // The record is stored with enabled set first; setEnabled then turns it off again when the
    // values do not form a complete proxy by proxyDefined().
    setProxySettings(settings);
    setEnabled(proxyDefined());
}

void ProxyViewModel::resetSetup()
{
    // indexOf yields -1 when the stored type is not one of the types this view model was built
    // with.
    m_setupProxyViewModel->proxyTypeList()->setIndex(m_types.indexOf(proxyType()));
    m_setupProxyViewModel->setHost(host());
    m_setupProxyViewModel->setPort(port());
    m_setupProxyViewModel->setLogin(login());
    m_setupProxyViewModel->setPassword(password());
}

void ProxyViewModel::resetProxyValues()
{
    // Stores a default-constructed record, which goes through the same comparison, signals and
    // form refill as any other record.
    setProxySettings(marlo::http::HttpProxySettings{});
}

void ProxyViewModel::setApplicationProxy(const QSharedPointer<ProxyViewModel>& viewModel)
{
    if (!viewModel) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    // Qt has no SOCKS 4: everything but SOCKS 5 goes through an HTTP proxy.
    const auto type = viewModel->proxyType() == SOCKS5 ? QNetworkProxy::Socks5Proxy : QNetworkProxy::HttpProxy;
    bool ok = false;
    const quint16 port = viewModel->port().toUShort(&ok, 10);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(type, viewModel->host(), ok ? port : 0, viewModel->login(), viewModel->password()));
}

}  // namespace AppUtils::Qml
