/*
 * Shows a modal information box titled Software Update. It has either an action button and a Close
 * button or a single OK button, and it returns the index of the button clicked.
 */
#include <SoftwareUpdate/MaMessageBox.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include <gui/Window.h>

#include "FormParts.h"

namespace SoftwareUpdate {

int MaMessageBox::showMessage(const QString& text, const QString& informativeText, const QString& actionTitle)
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("QCoreApplication", "Software Update"), text,
                    QMessageBox::NoButton, QApplication::activeWindow(),
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setInformativeText(informativeText);

    // The product icon replaces the standard one only when one is found.
    if (const QPixmap icon = detail::messageBoxIcon(); !icon.isNull())
        box.setIconPixmap(icon);

    QList<QAbstractButton*> buttons;
    if (!actionTitle.isEmpty()) {
        buttons << box.addButton(actionTitle, QMessageBox::AcceptRole);
        buttons << box.addButton(QCoreApplication::translate("QCoreApplication", "Close"), QMessageBox::RejectRole);
    } else {
        buttons << box.addButton(QCoreApplication::translate("QCoreApplication", "OK"), QMessageBox::AcceptRole);
    }
    // The first button is the default and the last is the escape button; with only OK they are the
    // same button.
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.setEscapeButton(buttons.last());

    // Keeps the box at least 320 px wide.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(320, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());

    Gui::Window::centerInActiveWindow(&box, true);
    box.exec();
    // 0 means the action or OK button and 1 means Close. Escape clicks the escape button, so it
    // gives 1 when there are two buttons. A null clickedButton gives -1.
    return buttons.indexOf(box.clickedButton());
}

}  // namespace SoftwareUpdate
