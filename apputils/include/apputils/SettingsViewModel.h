#pragma once

// Base of the view models behind a preferences window. Stored values are
// loaded once by restore(), through a chain of nested Restorer classes that
// derived view models extend: constructing the most derived Restorer runs
// every base class's restoring first. Later changes are stored at once.

#include <memory>

#include <QObject>
#include <QSharedPointer>

#include <SoftwareUpdate/Manager.h>

class QSettings;

namespace AppUtils::Qml {

class SettingsViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool betaAccessEnabled READ isBetaAccessEnabled WRITE setBetaAccessEnabled
                   NOTIFY betaAccessEnabledChanged)
    Q_PROPERTY(SoftwareUpdate::Manager* softwareUpdateManager READ softwareUpdateManager CONSTANT)

public:
    // Does its work in the constructor; keeps nothing.
    class Restorer {
    public:
        Restorer(QSettings& settings, SettingsViewModel* viewModel);
        virtual ~Restorer();
        Restorer(const Restorer&) = delete;
        Restorer& operator=(const Restorer&) = delete;
    };

    // The manager holds the beta flag; without one the flag reads false and
    // cannot be set.
    explicit SettingsViewModel(QSharedPointer<SoftwareUpdate::Manager> manager);
    ~SettingsViewModel() override;

    bool isBetaAccessEnabled() const;
    void setBetaAccessEnabled(bool enabled);

    SoftwareUpdate::Manager* softwareUpdateManager() const;

    // Loads the stored values; called once, after the owner has wired the
    // view model up.
    void restore();

signals:
    void betaAccessEnabledChanged();

protected:
    virtual std::unique_ptr<Restorer> cascadeRestore(QSettings& settings);

private:
    QSharedPointer<SoftwareUpdate::Manager> m_softwareUpdateManager;
};

}  // namespace AppUtils::Qml
