#pragma once

// The proxy fields while the user edits them, before they are saved.

#include <memory>

#include <QObject>
#include <QString>
#include <QVector>

namespace Gui {
class ListModelWithIndex;
}

namespace AppUtils::Qml {

class SetupProxyViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Gui::ListModelWithIndex* proxyTypeList READ proxyTypeList CONSTANT)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    // One entry per offered type (ProxyViewModel::ProxyType values), in
    // order; the first one selected.
    explicit SetupProxyViewModel(const QVector<int>& types);
    ~SetupProxyViewModel() override;

    Gui::ListModelWithIndex* proxyTypeList() const;

    QString host() const;
    QString port() const;
    QString login() const;
    QString password() const;
    void setHost(const QString& host);
    void setPort(const QString& port);
    void setLogin(const QString& login);
    void setPassword(const QString& password);

signals:
    void hostChanged();
    void portChanged();
    void loginChanged();
    void passwordChanged();

private:
    std::unique_ptr<Gui::ListModelWithIndex> m_proxyTypeList;
    QString m_host;
    QString m_port;
    QString m_login;
    QString m_password;
};

}  // namespace AppUtils::Qml
