#pragma once

#include <QDialog>

class Ui_AgreementView;

namespace Agreement {

// The dialog with the agreement text and "Cancel" / "Accept".
class AgreementView : public QDialog {
    Q_OBJECT
public:
    explicit AgreementView(const QString& path, QWidget* parent = nullptr);
    ~AgreementView() override;

protected slots:
    void buttonClicked();

private:
    Ui_AgreementView* m_ui;
};

}  // namespace Agreement
