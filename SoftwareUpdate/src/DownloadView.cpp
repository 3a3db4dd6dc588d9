/*
 * Drives the progress dialog through its states. Each process call goes through showProgress,
 * which hides the size line and the action button and re-enables Cancel before the state adds its
 * own parts, so nothing carries over from the previous state. Clicks, Escape and closing the
 * window only emit installSelected or cancelSelected; the dialog never closes itself.
 */
#include <SoftwareUpdate/DownloadView.h>

#include <base/Transform.h>

#include "DownloadViewForm.h"

namespace SoftwareUpdate {

// CustomizeWindowHint with only the title hint leaves out the default title-bar buttons.
DownloadView::DownloadView(bool cancelable, QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_ui(new Ui_DownloadView)
    , m_cancelable(cancelable)
{
    m_ui->setupUi(this);

    QFont font = m_ui->titleLabel->font();
    font.setWeight(75);
    m_ui->titleLabel->setFont(font);
    m_ui->progressLabel->hide();

    if (const QPixmap icon = detail::messageBoxIcon(); !icon.isNull())
        m_ui->logoLabel->setPixmap(icon);

    setFixedWidth(420);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &DownloadView::buttonClicked);
    connect(m_ui->actionButton, &QPushButton::clicked, this, &DownloadView::buttonClicked);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DownloadView::~DownloadView()
{
    disconnect(m_ui->cancelButton, &QPushButton::clicked, this, &DownloadView::buttonClicked);
    disconnect(m_ui->actionButton, &QPushButton::clicked, this, &DownloadView::buttonClicked);
    delete m_ui;
}

void DownloadView::showProgress(const QString& title, int value, bool cancelShown)
{
    m_ui->titleLabel->setText(title);
    m_ui->progressBar->setValue(value);
    m_ui->progressLabel->hide();
    m_ui->cancelButton->setVisible(cancelShown);
    m_ui->cancelButton->setEnabled(true);
    m_ui->actionButton->hide();
}

void DownloadView::processCheckStarted()
{
    showProgress(tr("Checking for update..."), 100, m_cancelable);
}

void DownloadView::processDownloadProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        showProgress(tr("Downloading update..."), 0, m_cancelable);
        return;
    }
    // With received 5 MiB of a total of 20 MiB, 5 * 100 / 20 gives 25; the product is taken in
    // qint64 before the cast to int.
    showProgress(tr("Downloading update..."), static_cast<int>(received * 100 / total), m_cancelable);
    m_ui->progressLabel->setText(tr("%1 of %2", "Download progress")
                                     .arg(Base::Transform::storageSizeToString(quint64(received), "M", true),
                                          Base::Transform::storageSizeToString(quint64(total), "M", true)));
    m_ui->progressLabel->show();
}

void DownloadView::processDownloadCompleted()
{
}

void DownloadView::processExtractProgress(int completeness)
{
    showProgress(tr("Extracting..."), completeness, m_cancelable);
}

void DownloadView::processExtractCompleted()
{
    // Cancel is hidden here whatever m_cancelable says; the action button shown instead emits
    // installSelected.
    showProgress(tr("Ready to Install"), 100, false);
    m_ui->actionButton->show();
}

void DownloadView::processInstallStarted()
{
    showProgress(tr("Installing..."), 100, m_cancelable);
    // Cancel stays visible when the dialog is cancelable, but it cannot be pressed while
    // installing.
    m_ui->cancelButton->setEnabled(false);
}

void DownloadView::reject()
{
    // A close after a button press since the last show asks for nothing more; QDialog::reject is
    // never called, so the dialog stays open for its owner to close.
    if (!m_buttonPressed)
        emit cancelSelected();
}

void DownloadView::buttonClicked()
{
    m_buttonPressed = true;
    if (sender() == m_ui->actionButton)
        emit installSelected();
    else
        emit cancelSelected();
}

void DownloadView::showEvent(QShowEvent*)
{
    m_buttonPressed = false;
}

}  // namespace SoftwareUpdate
