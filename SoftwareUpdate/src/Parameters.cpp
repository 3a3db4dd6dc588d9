/*
 * Parses the updater's long options suinstall, sunolaunch and suupdated from an argument list
 * once, at construction. Afterwards it answers whether each option was given, and it returns
 * suinstall's value as the install path.
 */
#include <SoftwareUpdate/Parameters.h>

namespace SoftwareUpdate {

Parameters::Parameters(const QStringList& arguments, QObject* parent) : QObject(parent)
{
    // Each option takes a value, as in --suinstall=/opt/app.
    for (const QString& name : {installParameter(), nolaunchParameter(), updatedParameter()})
        m_parser.addOption(QCommandLineOption(name, QString(), name));
    m_parser.parse(arguments);
}

QString Parameters::installParameter()
{
    return QStringLiteral("suinstall");
}

QString Parameters::nolaunchParameter()
{
    return QStringLiteral("sunolaunch");
}

QString Parameters::updatedParameter()
{
    return QStringLiteral("suupdated");
}

bool Parameters::isInstall() const
{
    return m_parser.isSet(installParameter());
}

bool Parameters::isNoLaunch() const
{
    return m_parser.isSet(nolaunchParameter());
}

bool Parameters::isUpdated() const
{
    return m_parser.isSet(updatedParameter());
}

QString Parameters::installPath() const
{
    return m_parser.value(installParameter());
}

}  // namespace SoftwareUpdate
