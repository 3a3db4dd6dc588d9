/*
 * Decides whether the user has accepted a versioned agreement, and if not, shows the agreement in
 * a modal dialog. validate first reads the stored flag. If the flag is not set, findText searches
 * candidateFolders in order, and the file it finds is shown in AgreementView. Only an accepted
 * dialog writes the flag and emits acceptedChanged. The system documentation folder lives in a
 * function-local static that tests replace through setDocumentationRoot.
 */
#include <agreement/AgreementView.h>
#include <agreement/Manager.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

#include <base/Log.h>

#include "DocumentationRoot.h"

namespace Agreement {

namespace detail {

namespace {
// Returning a reference lets the setter overwrite the same static that documentationRoot reads.
// The static is initialised on first use.
QString& root()
{
    static QString value = QStringLiteral("/usr/share/doc");
    return value;
}
}  // namespace

QString documentationRoot()
{
    return root();
}

void setDocumentationRoot(const QString& folder)
{
    // Affects only later candidateFolders calls, because the folder list is rebuilt on each
    // search.
    root() = folder;
}

}  // namespace detail

// The version is kept as text so agreemeentKey can format it directly.
Manager::Manager(const QString& applicationId, const QString& documentName, unsigned int version)
    : m_applicationId(applicationId)
    , m_documentName(documentName)
    , m_version(QString::number(version))
{
}

Manager::~Manager() = default;

QString Manager::agreemeentKey() const
{
    // For example, document "eula" at version 1 gives "Agreement/eula_v1". A new version therefore
    // gets a fresh key and the user is asked again.
    return QStringLiteral("Agreement/%1_v%2").arg(m_documentName, m_version);
}

bool Manager::isAccepted()
{
    // A missing key reads as false, so a first run always counts as not accepted.
    return QSettings().value(agreemeentKey(), false).toBool();
}

QStringList Manager::candidateFolders() const
{
    // The program's own "doc/<id>" comes before the documentation root's "<id>", so a copy shipped
    // beside the binary wins.
    return {QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("doc/%1").arg(m_applicationId),
            detail::documentationRoot() + QStringLiteral("/%1").arg(m_applicationId)};
}

QString Manager::findText() const
{
    for (const QString& folder : candidateFolders()) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        // Existence by name: a folder of that name counts too.
        for (const QString& name : {m_documentName + QStringLiteral(".txt"), m_documentName}) {
            // Within one folder ".txt" is tried before the bare name, but folder order ranks above
            // name order. So a bare "eula" in the program folder beats "eula.txt" in the system
            // folder.
            if (dir.exists(name))
                return dir.filePath(name);
        }
    }
    return {};
}

bool Manager::validate()
{
    if (isAccepted())
        return true;

    const QString path = findText();
    if (path.isEmpty()) {
        Base::Log::info(QStringLiteral("Agreement not found"));
        // A missing text does not count as a refusal: the run goes on, nothing is stored and no
        // signal is emitted.
        return true;
    }

    int result = 0;
    {
        // The scope destroys the dialog before the result is stored and the signal is emitted.
        AgreementView view(path, QApplication::activeWindow());
        view.setWindowModality(Qt::ApplicationModal);
        // With no active window to parent the dialog, it is centred on the focus window, or
        // failing that on the modal window.
        if (!QApplication::activeWindow()) {
            QWindow* reference = QGuiApplication::focusWindow();
            if (!reference)
                reference = QGuiApplication::modalWindow();
            if (reference) {
                QRect frame = view.rect();
                frame.moveCenter(reference->geometry().center());
                view.move(frame.topLeft());
            }
        }
        result = view.exec();
    }

    // Cancel, closing the window and Escape all end as non-Accepted. They store nothing, so the
    // next run asks again.
    if (result == QDialog::Accepted) {
        QSettings().setValue(agreemeentKey(), true);
        Base::Log::info(QStringLiteral("Agreement accepted"));
        emit acceptedChanged();
        return true;
    }
    Base::Log::info(QStringLiteral("Agreement rejected"));
    return false;
}

}  // namespace Agreement
