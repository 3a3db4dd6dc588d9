#pragma once

// The end-user agreement: shown once before the first work, the acceptance
// remembered per agreement version. Without an installed text the check
// passes without asking.

#include <QString>

#include <base/SafeSingleton.h>

namespace Agreement {

class Manager : public Base::SafeSingletonWithArgs<Manager> {
    Q_OBJECT
public:
    ~Manager() override;

    // "Agreement/<document>_v<version>".
    QString agreemeentKey() const;
    bool isAccepted();
    // True when the run may go on; shows the dialog when the text exists and
    // the agreement is not yet accepted.
    bool validate();

    // Where the text is looked for: the program's "doc/<id>", then the
    // system's documentation folder.
    QStringList candidateFolders() const;
    // The text file validate would show; empty when there is none.
    QString findText() const;

signals:
    void acceptedChanged();

protected:
    Manager(const QString& applicationId, const QString& documentName, unsigned int version);

private:
    QString m_applicationId;
    QString m_documentName;
    QString m_version;
};

}  // namespace Agreement
