/*
 * Reports the application's name, its version with any stage appended, the current year, and a
 * company that falls back to the application's organization name when none is set.
 */
#include <gui/About.h>

#include <QCoreApplication>
#include <QDate>

namespace Gui {

QString About::name() const
{
    return QCoreApplication::applicationName();
}

QString About::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    return m_stage.isEmpty() ? version : version + QLatin1Char(' ') + m_stage;
}

QString About::years() const
{
    return QString::number(QDate::currentDate().year());
}

QString About::company() const
{
    return m_company.isEmpty() ? QCoreApplication::organizationName() : m_company;
}

}  // namespace Gui
