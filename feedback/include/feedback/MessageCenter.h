#pragma once

// The maker's in-app messages: fetches the XML message feed, keeps the
// messages meant for this installation and delivers each one once (a
// permanent one at every fetch), one new message per fetch.

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <base/Logger.h>
#include <base/XmlTree.h>
#include <feedback/FeedbackChannel.h>
#include <feedback/Message.h>

namespace marlo::http {
class HttpRequestsPool;
struct HttpSimpleResponse;
}  // namespace marlo::http

namespace Feedback {

struct MessageCenterLaunchParams {
    // http, https or file URL; a plain path to an existing file is read as that file.
    QString url;
    QString applicationId;
    QString version;   // compared with the feed's version bounds
    QString platform;  // "ubuntu-64" and the like
    int runCount = 0;  // launches including the current one
};

struct MessageProcessParams {
    const QByteArray& body;
    const QDateTime& now;
};

class MessageCenter : public QObject {
    Q_OBJECT

public:
    // The intervals of the reload timer.
    static constexpr int firstFetchMs = 30'000;
    static constexpr int nextMessageMs = 900'000;
    static constexpr int regularMs = 21'600'000;
    // A feed holds a few messages of a few hundred bytes each.
    static constexpr std::uint64_t maxFeedBytes = 256 << 10;
    // A fetch's messages are handled this many a turn of the event loop, so
    // that however many the feed holds the window goes on answering.
    static constexpr int messagesPerTurn = 25;

    MessageCenter(const std::shared_ptr<marlo::http::HttpRequestsPool>& pool, MessageCenterLaunchParams&& params,
                  QObject* parent = nullptr);
    ~MessageCenter() override;

    void start();

    QList<Message> extractMessages(MessageProcessParams&& params) const;
    // False when delivery stopped behind a new message that others follow.
    bool processMessages(const QList<Message>& messages);

    const MessageCenterLaunchParams& launchParams() const { return m_params; }
    // The pending reload, for the shell and the tests.
    const QTimer& reloadTimer() const { return m_reloadTimer; }

signals:
    void messageReceived(const Feedback::Message& message);

protected slots:
    void reload();

private:
    using Logger = Base::Logger<FeedbackChannel, MessageCenter, false, false>;

    // Where handling a list stopped: the index past the last message looked
    // at, and whether it stopped behind a new message that others follow.
    struct Progress {
        int next = 0;
        bool stoppedEarly = false;
    };

    void handleResponse(const marlo::http::HttpSimpleResponse& response);
    Progress handle(const QList<Message>& messages, int from, int to);
    // One turn's slice of the fetched messages; the next is queued behind
    // whatever else the event loop has to do.
    void handleSlice();

    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
    MessageCenterLaunchParams m_params;
    Logger m_logger;
    QTimer m_reloadTimer;
    QList<Message> m_fetched;
    int m_nextFetched = 0;
    bool m_sliceQueued = false;
};

}  // namespace Feedback
