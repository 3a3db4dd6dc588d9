#include <agreement/AgreementView.h>

#include <QFile>

#include "ui_AgreementView.h"

namespace Agreement {

AgreementView::AgreementView(const QString& path, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui_AgreementView)
{
    m_ui->setupUi(this);
    connect(m_ui->acceptButton, &QPushButton::clicked, this, &AgreementView::buttonClicked);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &AgreementView::buttonClicked);

    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QByteArray content = file.readAll();
        // The text ends at the first NUL, as in the installed files.
        const int end = content.indexOf('\0');
        m_ui->agreementText->setText(QString::fromUtf8(end < 0 ? content : content.left(end)));
    }

    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint);
}

AgreementView::~AgreementView()
{
    delete m_ui;
}

void AgreementView::buttonClicked()
{
    if (sender() == m_ui->acceptButton)
        accept();
    else
        reject();
}

}  // namespace Agreement
