/*
 * Tests the proxy view model and its setup view model through their public calls. They cover the
 * saved proxy record, the editable setup fields and type list that mirror it, the enabled switch,
 * the signals each change emits, and the proxy installed for Qt networking. Each test builds its
 * own ProxyViewModel from a list of offered types. The type list's index is a position in that
 * list, while the record's type holds the enum value, so the two differ when the list is not in
 * enum order. A recorder collects signal names in the order they were emitted.
 */
#include <QNetworkProxy>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <apputils/ProxyViewModel.h>
#include <gui/ComboBoxItemData.h>
#include <gui/ListModelWithIndex.h>

#include "QtPrinters.h"
#include "SignalRecorder.h"

namespace {

using AppUtils::Qml::ProxyViewModel;
using AppUtils::Qml::SetupProxyViewModel;

// Offered in enum order, so with this list the combo index and the record's type coincide: 0 is
// HTTPS, 1 is SOCKS4, 2 is SOCKS5.
const QVector<ProxyViewModel::ProxyType> allTypes = {ProxyViewModel::HTTPS, ProxyViewModel::SOCKS4,
                                                     ProxyViewModel::SOCKS5};

// Strings are moved into the record so callers can pass temporaries. User and password default to
// empty, which the defined-proxy rule below treats as having no credentials.
marlo::http::HttpProxySettings record(int type, std::string address, std::string port, std::string user = {},
                                      std::string password = {})
{
    marlo::http::HttpProxySettings settings;
    settings.type = type;
    settings.address = std::move(address);
    settings.port = std::move(port);
    settings.user = std::move(user);
    settings.password = std::move(password);
    return settings;
}

// Host, port, login, password in this fixed order, so a single list comparison checks all four
// fields.
QStringList setupFields(const SetupProxyViewModel& setup)
{
    return {setup.host(), setup.port(), setup.login(), setup.password()};
}

// With no record yet, nothing is enabled or defined, HTTPS is selected at index 0 and the fields
// are empty. The type list follows the constructor's order rather than the enum's. AutoDetect
// shows with an empty label but keeps its enum value as item data.
TEST(ProxyViewModel, ANewOneHasNoProxyAndEmptyFields)
{
    ProxyViewModel proxy({ProxyViewModel::HTTPS, ProxyViewModel::SOCKS5, ProxyViewModel::AutoDetect,
                          ProxyViewModel::SOCKS4});
    SetupProxyViewModel* setup = proxy.setupProxyViewModel();

    EXPECT_FALSE(proxy.isEnabled());
    EXPECT_FALSE(proxy.proxyDefined());
    EXPECT_TRUE(proxy.port().isEmpty()) << "the default port \"https\" is no number";
    EXPECT_EQ(proxy.proxyType(), ProxyViewModel::HTTPS);
    EXPECT_FALSE(proxy.proxySettings().enabled);
    EXPECT_EQ(setup->proxyTypeList()->index(), 0);
    EXPECT_EQ(setup->proxyTypeList()->list(), (QStringList{"https", "socks5", "", "socks4"}));
    const QList<QVariant> entries = setup->proxyTypeList()->variantList();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[2].value<Gui::ComboBoxItemData>().data().toInt(), ProxyViewModel::AutoDetect);
    EXPECT_EQ(setupFields(*setup), (QStringList{"", "", "", ""}));
}

TEST(ProxyViewModel, SavingTheEditedFieldsMakesThemTheProxyInForce)
{
    ProxyViewModel proxy(allTypes);
    SetupProxyViewModel* setup = proxy.setupProxyViewModel();
    // Index 2 of allTypes is SOCKS5, so the saved record's type must come out as 2.
    setup->proxyTypeList()->setIndex(2);
    setup->setHost(QStringLiteral("127.0.0.1"));
    setup->setPort(QStringLiteral("1080"));
    // Recording starts after the edits, so only the signals emitted by setup() itself are checked.
    marlo::test::SignalRecorder recorder(&proxy);

    // setup() copies the edited fields and selected type into the record and switches it on.
    proxy.setup();

    const marlo::http::HttpProxySettings saved = proxy.proxySettings();
    EXPECT_EQ(saved.type, 2);
    EXPECT_EQ(saved.address, "127.0.0.1");
    EXPECT_EQ(saved.port, "1080");
    EXPECT_EQ(saved.user, "");
    EXPECT_TRUE(saved.enabled);
    EXPECT_TRUE(proxy.proxyDefined());
    EXPECT_TRUE(proxy.isEnabled());
    EXPECT_EQ(proxy.proxyType(), ProxyViewModel::SOCKS5);
    EXPECT_EQ(proxy.host() + ":" + proxy.port(), QStringLiteral("127.0.0.1:1080"));
    // Already on once saved, so switching it on is no change.
    EXPECT_EQ(recorder.take(), (QStringList{"proxyChanged()", "proxyEnabledChanged()", "proxyDefinedChanged()"}));
}

TEST(ProxyViewModel, SavingWithoutAnOfferedTypeTakesAnHttpProxy)
{
    ProxyViewModel proxy(allTypes);
    SetupProxyViewModel* setup = proxy.setupProxyViewModel();
    // Index -1 means no row is selected; saving then falls back to type 0, HTTPS.
    setup->proxyTypeList()->setIndex(-1);
    setup->setHost(QStringLiteral("proxy.local"));
    setup->setPort(QStringLiteral("3128"));

    proxy.setup();

    EXPECT_EQ(proxy.proxySettings().type, 0);
    EXPECT_EQ(proxy.proxyType(), ProxyViewModel::HTTPS);
    // Saving puts the record back into the fields, the type included.
    EXPECT_EQ(setup->proxyTypeList()->index(), 0);
}

// Per the cases, a proxy is defined with a host, a numeric port up to 65535, and either both login
// and password or neither. port() hands back the stored text when it reads as such a number, a
// leading plus included, and empty otherwise: service names, blanks, letters, empty text and
// overflow all give empty.
TEST(ProxyViewModel, WhatMakesAProxyDefined)
{
    struct Case {
        const char* name;
        marlo::http::HttpProxySettings settings;
        QString port;
        bool defined;
    };
    const Case cases[] = {
        {"host and port", record(0, "h", "8080"), "8080", true},
        {"login and password", record(0, "h", "8080", "u", "p"), "8080", true},
        {"login without password", record(0, "h", "8080", "u"), "8080", false},
        {"password without login", record(0, "h", "8080", "", "p"), "8080", false},
        {"no host", record(0, "", "8080"), "8080", false},
        {"service name", record(0, "h", "http"), "", false},
        {"above 65535", record(0, "h", "65536"), "", false},
        {"65535", record(0, "h", "65535"), "65535", true},
        {"signed", record(0, "h", "+80"), "+80", true},
        {"letters inside", record(0, "h", "8o8"), "", false},
        {"blank", record(0, "h", " 80"), "", false},
        {"empty", record(0, "h", ""), "", false},
        {"many digits", record(0, "h", "123456789012345678901234"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProxyViewModel proxy(allTypes);
        proxy.setProxySettings(c.settings);
        // For example, "65536" gives an empty port() and an undefined proxy, while "65535" is kept
        // as it stands.
        EXPECT_EQ(proxy.port(), c.port);
        EXPECT_EQ(proxy.proxyDefined(), c.defined);
    }
}

// Two records that differ only in enabled count as the same record, so re-setting one emits
// nothing and leaves the proxy on. Only setEnabled switches it, emitting proxyEnabledChanged
// before proxyChanged, the reverse of setup(); repeating the same value emits nothing.
TEST(ProxyViewModel, RecordsAreComparedWithoutTheirSwitch)
{
    ProxyViewModel proxy(allTypes);
    auto settings = record(1, "127.0.0.1", "1080", "user", "secret");
    proxy.setProxySettings(settings);
    // Loading this record alone leaves the proxy on; the later checks depend on that.
    ASSERT_TRUE(proxy.isEnabled());
    EXPECT_EQ(proxy.proxyType(), ProxyViewModel::SOCKS4);
    EXPECT_EQ(setupFields(*proxy.setupProxyViewModel()),
              (QStringList{"127.0.0.1", "1080", "user", "secret"}));
    EXPECT_EQ(proxy.setupProxyViewModel()->proxyTypeList()->index(), 1);
    // Started after loading, so the recorder only sees what the disabled copy of the record
    // causes.
    marlo::test::SignalRecorder recorder(&proxy);

    settings.enabled = false;
    proxy.setProxySettings(settings);

    EXPECT_TRUE(proxy.isEnabled());
    EXPECT_TRUE(recorder.take().isEmpty());

    proxy.setEnabled(false);
    EXPECT_FALSE(proxy.isEnabled());
    EXPECT_EQ(recorder.take(), (QStringList{"proxyEnabledChanged()", "proxyChanged()"}));
    proxy.setEnabled(false);
    EXPECT_TRUE(recorder.take().isEmpty());
}

// resetSetup throws away the field and type edits and reloads them from the record. With the list
// {HTTPS, SOCKS5}, record type 2 lands at index 1.
TEST(ProxyViewModel, ResetSetupDropsTheEdits)
{
    ProxyViewModel proxy({ProxyViewModel::HTTPS, ProxyViewModel::SOCKS5});
    proxy.setProxySettings(record(2, "127.0.0.1", "1080"));
    SetupProxyViewModel* setup = proxy.setupProxyViewModel();
    setup->proxyTypeList()->setIndex(0);
    setup->setHost(QStringLiteral("elsewhere"));
    setup->setLogin(QStringLiteral("someone"));

    proxy.resetSetup();

    EXPECT_EQ(setup->proxyTypeList()->index(), 1);
    EXPECT_EQ(setupFields(*setup), (QStringList{"127.0.0.1", "1080", "", ""}));

    // A type that is not offered selects nothing.
    proxy.setProxySettings(record(1, "127.0.0.1", "1080"));
    // SOCKS4 (type 1) is not offered here, so no row is selected. This also shows that
    // setProxySettings refreshes the setup view model.
    EXPECT_EQ(setup->proxyTypeList()->index(), -1);
}

// The setup view model on its own: each setter emits only when the value differs, so the repeated
// host and password produce no second signal.
TEST(ProxyViewModel, SetupFieldsSignalOnlyChanges)
{
    SetupProxyViewModel setup({ProxyViewModel::HTTPS});
    marlo::test::SignalRecorder recorder(&setup);
    setup.setHost(QStringLiteral("h"));
    setup.setHost(QStringLiteral("h"));
    setup.setPort(QStringLiteral("1"));
    setup.setLogin(QStringLiteral("l"));
    setup.setPassword(QStringLiteral("p"));
    setup.setPassword(QStringLiteral("p"));
    EXPECT_EQ(recorder.take(), (QStringList{"hostChanged()", "portChanged()", "loginChanged()", "passwordChanged()"}));
}

TEST(ProxyViewModel, ResettingTheValuesClearsTheProxy)
{
    ProxyViewModel proxy(allTypes);
    proxy.setProxySettings(record(2, "127.0.0.1", "1080", "user", "secret"));
    ASSERT_TRUE(proxy.isEnabled());

    // Clears the address and puts back "https" as the port, the same non-numeric default a new
    // model has, so port() reads empty and the proxy is neither defined nor enabled.
    proxy.resetProxyValues();

    EXPECT_EQ(proxy.proxySettings().address, "");
    EXPECT_EQ(proxy.proxySettings().port, "https");
    EXPECT_FALSE(proxy.isEnabled());
    EXPECT_FALSE(proxy.proxyDefined());
    EXPECT_EQ(setupFields(*proxy.setupProxyViewModel()), (QStringList{"", "", "", ""}));
    // The setup fields and the type index follow the cleared record.
    EXPECT_EQ(proxy.setupProxyViewModel()->proxyTypeList()->index(), 0);
}

// Per the cases, only SOCKS5 maps to Socks5Proxy; every other record type, SOCKS4 and the unknown
// 7 included, becomes HttpProxy. A port that is not a number becomes 0. Host, user and password
// are passed through unchanged.
TEST(ProxyViewModel, ApplicationProxyForQtNetworking)
{
    struct Case {
        const char* name;
        int recordType;
        const char* port;
        QNetworkProxy::ProxyType expected;
        quint16 expectedPort;
    };
    const Case cases[] = {
        {"socks4 goes through http", 1, "1080", QNetworkProxy::HttpProxy, 1080},
        {"socks5", 2, "1081", QNetworkProxy::Socks5Proxy, 1081},
        {"https", 0, "3128", QNetworkProxy::HttpProxy, 3128},
        {"unknown type", 7, "3129", QNetworkProxy::HttpProxy, 3129},
        {"port no number", 0, "https", QNetworkProxy::HttpProxy, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto proxy = QSharedPointer<ProxyViewModel>::create(allTypes);
        proxy->setProxySettings(record(c.recordType, "127.0.0.1", c.port, "user", "secret"));

        ProxyViewModel::setApplicationProxy(proxy);

        const QNetworkProxy installed = QNetworkProxy::applicationProxy();
        EXPECT_EQ(installed.type(), c.expected);
        EXPECT_EQ(installed.hostName(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(installed.port(), c.expectedPort);
        EXPECT_EQ(installed.user(), QStringLiteral("user"));
        EXPECT_EQ(installed.password(), QStringLiteral("secret"));
    }

    // Passing null installs NoProxy with no host and port 0, so the last case's proxy does not
    // stay in force for later tests in the process.
    ProxyViewModel::setApplicationProxy(nullptr);
    const QNetworkProxy none = QNetworkProxy::applicationProxy();
    EXPECT_EQ(none.type(), QNetworkProxy::NoProxy);
    EXPECT_TRUE(none.hostName().isEmpty());
    EXPECT_EQ(none.port(), 0);
}

}  // namespace
