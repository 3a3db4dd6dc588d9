#pragma once

// The update package's transfer: streams the body into a file the manager
// named, hashes it (MD5) on the way and reports progress and the outcome on
// the manager's thread. Everything else of the transfer runs on the HTTP
// context's executor.

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <boost/system/error_code.hpp>

namespace marlo::http {
class HttpApplicationContext;
}

namespace SoftwareUpdate::detail {

class PackageDownload {
public:
    struct Outcome {
        // Empty when the whole body arrived with status 200.
        boost::system::error_code error;
        // The status as an error when the server answered with one.
        std::optional<boost::system::error_code> httpError;
        // Lower-case hex MD5 of the bytes written.
        QByteArray md5;
    };
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Finished = std::function<void(const Outcome&)>;

    // Both callbacks run on the receiver's thread, and not at all once it is
    // gone. `total` is the Content-Length, 0 when unknown. The file is
    // created (replaced) before the transfer starts; a file that cannot be
    // created ends at once, through `finished`. With httpsOnly a redirect to
    // anything but https is not followed (the transfer ends with the
    // redirect's status).
    static std::shared_ptr<PackageDownload> start(marlo::http::HttpApplicationContext& context,
                                                  const std::string& url, bool httpsOnly, const QString& file,
                                                  QObject* receiver, Progress progress, Finished finished);

    // Stops the transfer; `finished` still comes, with the cancel error.
    void cancel();

    ~PackageDownload();

    struct State;

private:
    explicit PackageDownload(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

}  // namespace SoftwareUpdate::detail
