#pragma once

// The small progress dialog of a check, a download, the unpacking and the
// installation. Its owner moves it between those states; closing it through
// the window system or Escape only asks the owner to cancel.

#include <QDialog>

class QShowEvent;
class Ui_DownloadView;

namespace SoftwareUpdate {

class DownloadView : public QDialog {
    Q_OBJECT
public:
    explicit DownloadView(bool cancelable, QWidget* parent = nullptr);
    ~DownloadView() override;

    void processCheckStarted();
    // total <= 0: the size is unknown, the bar stays empty.
    void processDownloadProgress(qint64 received, qint64 total);
    void processDownloadCompleted();
    void processExtractProgress(int completeness);
    void processExtractCompleted();
    void processInstallStarted();

signals:
    void installSelected();
    void cancelSelected();

public slots:
    void reject() override;

protected slots:
    void buttonClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showProgress(const QString& title, int value, bool cancelShown);

    Ui_DownloadView* m_ui;
    bool m_cancelable;
    bool m_buttonPressed = false;
};

}  // namespace SoftwareUpdate
