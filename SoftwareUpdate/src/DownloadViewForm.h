/*
 * setupUi creates every widget with the dialog as its parent, so Qt deletes them along with the
 * dialog, lays them out on one grid and ends in retranslateUi. retranslateUi must come after
 * setupUi because it writes into the labels and buttons that setupUi created; until then those
 * pointers are null.
 */
#pragma once

// The progress dialog's form, built by hand: logo column, title, bar, size
// line and the two buttons. Texts are translated in the context
// "DownloadView".

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>

#include "FormParts.h"

class Ui_DownloadView {
public:
    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* progressLabel = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* actionButton = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("DownloadView"));
        // This is only a starting size within the 400 to 455 width range; DownloadView later fixes
        // the width at 420.
        dialog->resize(455, 108);
        dialog->setMinimumWidth(400);
        dialog->setMaximumWidth(455);

        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setVerticalSpacing(10);
        gridLayout->setContentsMargins(24, 16, 20, 20);

        // The logo column fills column 0 across all three rows, and a fixed 10-pixel gap in column
        // 1 separates it from the content.
        widget = SoftwareUpdate::detail::logoColumn(dialog, 60, QMargins(0, 2, 0, 0), logoLabel);
        gridLayout->addWidget(widget, 0, 0, 3, 1);
        gridLayout->addItem(new QSpacerItem(10, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1);

        titleLabel = new QLabel(dialog);
        titleLabel->setObjectName(QStringLiteral("titleLabel"));
        // Plain text, so a title is shown as written and never read as markup.
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setWordWrap(true);
        // The title and the bar span columns 2 to 5, the whole content width.
        gridLayout->addWidget(titleLabel, 0, 2, 1, 4);

        progressBar = new QProgressBar(dialog);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setTextVisible(false);
        // A sample value; showProgress sets the real one.
        progressBar->setValue(24);
        gridLayout->addWidget(progressBar, 1, 2, 1, 4);

        progressLabel = new QLabel(dialog);
        progressLabel->setObjectName(QStringLiteral("progressLabel"));
        progressLabel->setMinimumWidth(120);
        gridLayout->addWidget(progressLabel, 2, 2);
        // The expanding spacer in column 3 pushes both buttons to the right edge, away from the
        // size line in column 2.
        gridLayout->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
        cancelButton = new QPushButton(dialog);
        cancelButton->setObjectName(QStringLiteral("cancelButton"));
        // Only the action button is the default, so Enter goes to it and not to Cancel.
        cancelButton->setAutoDefault(false);
        gridLayout->addWidget(cancelButton, 2, 4);
        actionButton = new QPushButton(dialog);
        actionButton->setObjectName(QStringLiteral("actionButton"));
        actionButton->setDefault(true);
        gridLayout->addWidget(actionButton, 2, 5);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("DownloadView", "Software Update"));
        // Samples only: the state operations set the texts.
        titleLabel->setText(QStringLiteral("Downloading update..."));
        progressLabel->setText(QStringLiteral("0 of 0"));
        cancelButton->setText(QCoreApplication::translate("DownloadView", "Cancel"));
        actionButton->setText(QCoreApplication::translate("DownloadView", "Install and Relaunch"));
    }

};
