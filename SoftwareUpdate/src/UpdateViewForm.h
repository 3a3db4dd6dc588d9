/*
 * Builds the update dialog's widgets on an eleven-row grid: column 0 holds the logo column beside
 * all rows, column 1 a fixed 20-pixel gap, and columns 2 to 6 the texts, notes, box and buttons,
 * with fixed-height spacers between rows. setupUi creates and places everything and ends by
 * calling retranslateUi, which needs every widget to exist. The widget pointers stay public so the
 * view can fill and read them.
 */
#pragma once

// The offer dialog's form, built by hand: logo column, texts, release notes,
// the automatic-update box and the three choice buttons. Texts are
// translated in the context "UpdateView".

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

#include "FormParts.h"

class Ui_UpdateView {
public:
    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* releaseNotesLabel = nullptr;
    QTextEdit* releaseNotes = nullptr;
    QSpacerItem* autoUpdateBoxSpacer = nullptr;
    QCheckBox* autoUpdateBox = nullptr;
    QPushButton* skipButton = nullptr;
    QPushButton* laterButton = nullptr;
    QPushButton* actionButton = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("UpdateView"));
        // Width is pinned at 620 by equal minimum and maximum; height follows the contents.
        dialog->resize(620, 390);
        dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        dialog->setMinimumWidth(620);
        dialog->setMaximumWidth(620);

        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(20, 16, 20, 20);

        widget = SoftwareUpdate::detail::logoColumn(dialog, 68, QMargins(4, 4, 4, 4), logoLabel);
        // Spans rows 0 to 10 so the logo stays beside the whole form.
        gridLayout->addWidget(widget, 0, 0, 11, 1);

        titleLabel = textLabel(dialog, "titleLabel");
        gridLayout->addWidget(titleLabel, 0, 2, 1, 5);
        gridLayout->addItem(new QSpacerItem(0, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 2, 1, 5);
        descriptionLabel = textLabel(dialog, "descriptionLabel");
        gridLayout->addWidget(descriptionLabel, 2, 2, 1, 5);
        gridLayout->addItem(new QSpacerItem(0, 9, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 2, 1, 5);
        // The only item in column 1, so it alone sets the gap between logo and texts.
        gridLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 4, 1);
        releaseNotesLabel = textLabel(dialog, "releaseNotesLabel");
        // Kept on one line, unlike the other text labels.
        releaseNotesLabel->setWordWrap(false);
        gridLayout->addWidget(releaseNotesLabel, 4, 2, 1, 5);
        gridLayout->addItem(new QSpacerItem(0, 3, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 2, 1, 5);

        releaseNotes = new QTextEdit(dialog);
        releaseNotes->setObjectName(QStringLiteral("releaseNotes"));
        releaseNotes->setReadOnly(true);
        releaseNotes->setTabChangesFocus(true);
        // AdjustToContents lets the notes grow with their document between the 160 minimum and 300
        // maximum heights; longer notes scroll.
        releaseNotes->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        releaseNotes->setMinimumSize(460, 160);
        releaseNotes->setMaximumHeight(300);
        gridLayout->addWidget(releaseNotes, 6, 2, 1, 5);

        // Kept as a member so the view can reach it together with the box.
        autoUpdateBoxSpacer = new QSpacerItem(0, 6, QSizePolicy::Minimum, QSizePolicy::Fixed);
        gridLayout->addItem(autoUpdateBoxSpacer, 7, 2, 1, 5);
        autoUpdateBox = new QCheckBox(dialog);
        autoUpdateBox->setObjectName(QStringLiteral("autoUpdateBox"));
        gridLayout->addWidget(autoUpdateBox, 8, 2, 1, 5);
        gridLayout->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 9, 2, 1, 5);

        skipButton = new QPushButton(dialog);
        skipButton->setObjectName(QStringLiteral("skipButton"));
        // Not auto-default, so Enter goes to actionButton, the one default button.
        skipButton->setAutoDefault(false);
        gridLayout->addWidget(skipButton, 10, 2);
        // The expanding spacer pushes skip to the left and later and action to the right edge.
        gridLayout->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 10, 3);
        laterButton = new QPushButton(dialog);
        laterButton->setObjectName(QStringLiteral("laterButton"));
        laterButton->setAutoDefault(false);
        gridLayout->addWidget(laterButton, 10, 4);
        gridLayout->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 10, 5);
        actionButton = new QPushButton(dialog);
        actionButton->setObjectName(QStringLiteral("actionButton"));
        actionButton->setDefault(true);
        gridLayout->addWidget(actionButton, 10, 6);

        // Tab moves from the notes through the buttons in reading order; setTabChangesFocus lets
        // Tab leave the notes instead of typing a tab.
        QWidget::setTabOrder(releaseNotes, skipButton);
        QWidget::setTabOrder(skipButton, laterButton);
        QWidget::setTabOrder(laterButton, actionButton);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("UpdateView", "Software Update"));
        // Samples only: the view always sets its own texts.
        titleLabel->setText(QStringLiteral("A new version is available!"));
        descriptionLabel->setText(QStringLiteral("A new version is now available."));
        releaseNotesLabel->setText(QCoreApplication::translate("UpdateView", "Release Notes:"));
        autoUpdateBox->setText(
            QCoreApplication::translate("UpdateView", "Automatically download and install updates in the future"));
        skipButton->setText(QCoreApplication::translate("UpdateView", "Skip This Version"));
        laterButton->setText(QCoreApplication::translate("UpdateView", "Remind Me Later"));
        actionButton->setText(QCoreApplication::translate("UpdateView", "Install Update"));
    }

private:

    // Plain text, so an application name or version holding '<' shows as written rather than as
    // markup.
    static QLabel* textLabel(QWidget* parent, const char* name)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        return label;
    }
};
