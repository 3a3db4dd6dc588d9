#include <mvvm/Dialog.h>

#include <gui/Window.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>

namespace Mvvm::Qml {
namespace {

QString titleOf(const QString& caption)
{
    return caption.isEmpty() ? QCoreApplication::applicationName() : caption;
}

// The canonical folder of a chosen file. A file about to be saved does not
// exist yet, so the folder is resolved, not the file.
QString canonicalFolderOf(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? folder : canonical;
}

// The chooser reads a start folder that does not exist as a file name in
// its parent and types it into the name field; the nearest folder that
// exists is shown instead, with the field left empty.
QString existingFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

// Qt's own chooser sizes its size, type and date columns for English samples
// ("128.88 GB"); other languages write them longer, so those columns follow
// what they show. The name takes the width they leave, so that the date, the
// last of them, never runs beyond the dialog's edge; the dialog opens wide
// enough for names beside them where the screen has room. A chooser of the
// desktop's has no such view.
void fitColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    constexpr int roomyWidth = 860;
    int width = std::max(dialog.sizeHint().width(), roomyWidth);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, dialog.sizeHint().height());
}

}  // namespace

QStringList Dialog::showOpenDialog(bool singleSelect, const QString& filters, const QString& directory,
                                   const QString& caption)
{
    const QString start = existingFolder(directory.isEmpty() ? m_openDialogDirectory : directory);
    QFileDialog dialog(nullptr, titleOf(caption), start, filters);
    dialog.setFileMode(singleSelect ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    fitColumns(dialog);
    const QStringList files = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    if (!files.isEmpty())
        m_openDialogDirectory = QFileInfo(files.first()).canonicalPath();
    return files;
}

QString Dialog::showSaveDialog(const QString& filters, const QString& directory, const QString& caption,
                               const QString& fileName)
{
    const QString proposed =
        existingFolder(directory.isEmpty() ? m_saveDialogDirectory : directory) + QDir::separator() + fileName;
    const QString file = QFileDialog::getSaveFileName(nullptr, titleOf(caption), proposed, filters);
    if (!file.isEmpty())
        m_saveDialogDirectory = canonicalFolderOf(file);
    return file;
}

QString Dialog::showDirectoryDialog(const QString& directory, const QString& caption)
{
    const QString folder = QFileDialog::getExistingDirectory(
        nullptr, titleOf(caption), existingFolder(directory.isEmpty() ? m_dirDialogDirectory : directory),
        QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        m_dirDialogDirectory = QDir(folder).canonicalPath();
    return folder;
}

int Dialog::showMessageDialog(const QString& text, int icon, const QString& caption, const QVariantList& buttons,
                              int defaultIndex, int escapeIndex, const QString& informativeText,
                              const QString& detailedText, QObject* extra)
{
    // The icon numbers are the message box's own.
    QMessageBox box(QMessageBox::Icon(icon), titleOf(caption), text, QMessageBox::NoButton, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setInformativeText(informativeText);
    box.setDetailedText(detailedText);
    if (extra) {
        if (const QVariant pixmap = extra->property("iconPixmap"); pixmap.isValid())
            box.setIconPixmap(pixmap.value<QPixmap>());
        else if (const QVariant source = extra->property("iconSource"); source.isValid())
            box.setIconPixmap(QPixmap(source.toString()));
    }

    QList<QAbstractButton*> added;
    for (const QVariant& button : buttons) {
        const QVariantMap description = button.toMap();
        added.append(box.addButton(description.value(QStringLiteral("text")).toString(),
                                   QMessageBox::ButtonRole(description.value(QStringLiteral("role")).toInt())));
    }
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(added[defaultIndex]));
    if (escapeIndex >= 0 && escapeIndex < added.size())
        box.setEscapeButton(added[escapeIndex]);

    Gui::Window::centerInActiveWindow(&box, true);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? static_cast<int>(added.indexOf(clicked)) : -1;
}

}  // namespace Mvvm::Qml
