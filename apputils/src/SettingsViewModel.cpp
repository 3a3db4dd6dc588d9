/*
 * Exposes the software update manager's beta access switch to QML and keeps it in QSettings under
 * Settings/betaAccessEnabled. Changes made through setBetaAccessEnabled are written back;
 * restore() reads the stored value, defaulting to false, into the manager through a Restorer.
 */
#include <apputils/SettingsViewModel.h>

#include <QSettings>

namespace AppUtils::Qml {

namespace {
const QString betaAccessKey = QStringLiteral("Settings/betaAccessEnabled");
}

SettingsViewModel::Restorer::Restorer(QSettings& settings, SettingsViewModel* viewModel)
{
    // Straight to the manager: restoring neither writes the key back nor
    // tells QML about a change it never made.
    if (SoftwareUpdate::Manager* manager = viewModel->softwareUpdateManager())
        manager->setBetaAccessEnabled(settings.value(betaAccessKey, false).toBool());
}

SettingsViewModel::Restorer::~Restorer() = default;

SettingsViewModel::SettingsViewModel(QSharedPointer<SoftwareUpdate::Manager> manager)
    : m_softwareUpdateManager(std::move(manager))
{
}

SettingsViewModel::~SettingsViewModel() = default;

bool SettingsViewModel::isBetaAccessEnabled() const
{
    // Without a manager, beta access reads as off and setBetaAccessEnabled does nothing.
    return m_softwareUpdateManager && m_softwareUpdateManager->isBetaAccessEnabled();
}

void SettingsViewModel::setBetaAccessEnabled(bool enabled)
{
    if (!m_softwareUpdateManager || enabled == m_softwareUpdateManager->isBetaAccessEnabled())
        return;
    m_softwareUpdateManager->setBetaAccessEnabled(enabled);
    emit betaAccessEnabledChanged();
    // Stores what the manager reports after the change rather than the requested value.
    QSettings().setValue(betaAccessKey, m_softwareUpdateManager->isBetaAccessEnabled());
}

SoftwareUpdate::Manager* SettingsViewModel::softwareUpdateManager() const
{
    return m_softwareUpdateManager.data();
}

void SettingsViewModel::restore()
{
    QSettings settings;
    // The returned Restorer is dropped at once; its constructor has already done the work.
    cascadeRestore(settings);
}

std::unique_ptr<SettingsViewModel::Restorer> SettingsViewModel::cascadeRestore(QSettings& settings)
{
    return std::make_unique<Restorer>(settings, this);
}

}  // namespace AppUtils::Qml
