#pragma once

// The main view model over the default database: "app.db" in the
// application's local data folder, beside the log files.

#include <apputils/MainViewModel.h>

namespace AppUtils::Qml {

class MainViewModelWithDefaultAppDb : public MainViewModel {
    Q_OBJECT

public:
    // Sets the path only; the product's constructor loads the database.
    MainViewModelWithDefaultAppDb(const QSharedPointer<SoftwareUpdate::Manager>& updateManager,
                                  const std::shared_ptr<marlo::http::HttpRequestsPool>& requestsPool,
                                  std::unique_ptr<Feedback::MessageCenter> messageCenter, const QString& stage);
    ~MainViewModelWithDefaultAppDb() override;

    void createAppDb() override;
    void resetAppDb() override;
    boost::shared_ptr<ApplicationDatabase> appDb() const override;

private:
    boost::shared_ptr<ApplicationDatabase> m_appDb;
};

}  // namespace AppUtils::Qml
