#pragma once

#include <QMetaType>
#include <QString>

namespace Gui {

// What the About window shows; name, version and organisation are read from
// the application object at each call, so the record follows later changes.
class About
{
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString years READ years CONSTANT)
    Q_PROPERTY(QString company READ company CONSTANT)
    Q_PROPERTY(QString stage READ stage CONSTANT)

public:
    QString name() const;
    // The application version, then " " and the release stage when there is one.
    QString version() const;
    // This year, as the local clock says.
    QString years() const;
    // The company, or the organisation name while none is set.
    QString company() const;
    QString stage() const { return m_stage; }

    void setCompany(const QString& company) { m_company = company; }
    void setStage(const QString& stage) { m_stage = stage; }

private:
    QString m_company;
    QString m_stage;
};

}  // namespace Gui

Q_DECLARE_METATYPE(Gui::About)
