#pragma once

// The maker's news inside the application: the JSON news feed turned into
// entries with stories for QML, sorted unwatched first, with the counts of
// entries not yet seen and not yet watched, their states kept in the news
// storage.

#include <cstdint>
#include <memory>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSortFilterProxyModel>
#include <QString>
#include <QTimer>
#include <QUuid>
#include <QVector>

#include <boost/shared_ptr.hpp>
#include <nlohmann/json_fwd.hpp>

#include <base/Logger.h>
#include <base/SafeSingleton.h>
#include <feedback/FeedbackChannel.h>
#include <feedback/NewsStorage.h>

namespace marlo::http {
class HttpRequestsPool;
struct HttpSimpleRequest;
struct HttpSimpleResponse;
}  // namespace marlo::http

namespace Base {
class NotifyList;
class NotifyListModel;
}  // namespace Base

namespace Feedback {

// Content of a slide; QML compares `type` with NewsContentAbstractItem.Button.
class NewsContentAbstractItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(Feedback::NewsContentAbstractItem::Type type READ type CONSTANT)

public:
    enum Type { Button = 0 };
    Q_ENUM(Type)

    explicit NewsContentAbstractItem(const QUuid& newsId);
    virtual Type type() const = 0;
    const QUuid& newsId() const { return m_newsId; }

private:
    QUuid m_newsId;  // of the entry the item belongs to
};

class NewsContentButtonItem : public NewsContentAbstractItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)

public:
    NewsContentButtonItem(const QString& text, const QString& url, const QUuid& newsId);
    Type type() const override { return Button; }
    const QString& text() const { return m_text; }
    const QString& url() const { return m_url; }

    // Opens the link (web links only) and reports it.
    Q_INVOKABLE void trigger();

private:
    QString m_text;
    QString m_url;
};

class NewsSlideItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ itemCount CONSTANT)
    Q_PROPERTY(QString background READ background CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
    Q_PROPERTY(QList<QObject*> items READ items CONSTANT)
    Q_PROPERTY(bool watched READ isWatched WRITE setWatched NOTIFY watchedChanged)

public:
    NewsSlideItem(const QString& background, const QString& text, int durationMs,
                  QVector<QSharedPointer<NewsContentAbstractItem>>&& items);

    int itemCount() const { return m_items.size(); }
    const QString& background() const { return m_background; }
    const QString& text() const { return m_text; }
    int durationMs() const { return m_durationMs; }
    QList<QObject*> items() const;
    bool isWatched() const { return m_watched; }
    void setWatched(bool watched);

signals:
    void watchedChanged();

private:
    QString m_background;
    QString m_text;
    int m_durationMs;
    QVector<QSharedPointer<NewsContentAbstractItem>> m_items;
    bool m_watched = false;
};

class NewsFragment : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString previewImage READ previewImage CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QDateTime timestamp READ timestamp CONSTANT)
    Q_PROPERTY(QUuid id READ id CONSTANT)
    Q_PROPERTY(int slideCount READ slideCount CONSTANT)
    Q_PROPERTY(QList<QObject*> slides READ slides CONSTANT)
    Q_PROPERTY(bool watched READ isWatched NOTIFY watchedChanged)
    Q_PROPERTY(int lastWatchedSlide READ lastWatchedSlide NOTIFY lastWatchedSlideChanged)

public:
    NewsFragment(const QString& title, const QString& previewImage, const QString& url, const QDateTime& timestamp,
                 const QUuid& id, NewsStorage::State state, QVector<QSharedPointer<NewsSlideItem>>&& slides);

    const QString& title() const { return m_title; }
    const QString& previewImage() const { return m_previewImage; }
    const QString& url() const { return m_url; }
    const QDateTime& timestamp() const { return m_timestamp; }
    const QUuid& id() const { return m_id; }
    NewsStorage::State state() const { return m_state; }
    void setState(NewsStorage::State state);
    bool isWatched() const { return m_state == NewsStorage::Watched; }
    int slideCount() const { return m_slides.size(); }
    int lastWatchedSlide() const { return m_lastWatchedSlide; }
    QList<QObject*> slides() const;

    Q_INVOKABLE void sendNewsShowEvent();

signals:
    void watchedChanged();
    void lastWatchedSlideChanged();
    void stateChanged();

public slots:
    void onNewsSlideItemWatchedChanged();

private:
    QString m_title;
    QString m_previewImage;
    QString m_url;
    QDateTime m_timestamp;
    QUuid m_id;
    NewsStorage::State m_state;
    int m_lastWatchedSlide = -1;
    QVector<QSharedPointer<NewsSlideItem>> m_slides;
};

// Unwatched entries first, feed order within each group.
class NewsFragmentFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

class NewsCenter : public Base::SafeSingletonWithArgs<NewsCenter> {
    Q_OBJECT
    Q_PROPERTY(Feedback::NewsFragmentFilter* news READ news CONSTANT)
    Q_PROPERTY(int unwatchedCount READ unwatchedCount NOTIFY unwatchedCountChanged)
    Q_PROPERTY(int receivedCount READ receivedCount NOTIFY receivedCountChanged)

public:
    static constexpr int acceptedRefreshMs = 3'600'000;
    static constexpr int regularRefreshMs = 21'600'000;
    // A few dozen entries of a kilobyte or two, their slides included.
    static constexpr std::uint64_t maxFeedBytes = 1 << 20;
    // Such a feed holds a thousand or two JSON values (each object, array,
    // text and number counts); more are refused before any entry is built.
    static constexpr int maxFeedValues = 10000;

    // url: http, https or file URL; a plain path to an existing file is read as that file.
    NewsCenter(std::shared_ptr<marlo::http::HttpRequestsPool> pool, const QString& url);
    ~NewsCenter() override;

    void processResponse(const marlo::http::HttpSimpleResponse& response);
    // What a worker does with the response's text: the document, or null when
    // the text is no JSON or holds more than maxFeedValues values. Nothing
    // escapes.
    static nlohmann::json readFeed(const std::string& content);
    bool parse(const nlohmann::json& document);
    bool parseNewsNode(const nlohmann::json& document);
    bool parseSlideNode(const nlohmann::json& node, QVector<QSharedPointer<NewsSlideItem>>& slides, const QUuid& id);
    bool parseSlideItemNode(const nlohmann::json& node, QVector<QSharedPointer<NewsContentAbstractItem>>& items,
                            const QUuid& id);
    bool parseNewsContentButtonItem(const nlohmann::json& node,
                                    QVector<QSharedPointer<NewsContentAbstractItem>>& items, const QUuid& id);

    void setStorage(boost::shared_ptr<NewsStorage> storage);

    NewsFragmentFilter* news() const { return m_filter; }
    int unwatchedCount() const;
    int receivedCount() const;
    // The pending refresh, for the shell and the tests.
    const QTimer& refreshTimer() const { return m_timer; }

    // Opens a news link in the browser; links other than http and https are refused.
    Q_INVOKABLE static void open(const QString& url);
    Q_INVOKABLE void updateNewsFilter();
    Q_INVOKABLE void seeAll();

signals:
    void unwatchedCountChanged();
    void receivedCountChanged();

public slots:
    void update();
    void onNewsFragmentStateChanged();

private:
    template <class F>
    void forEachFragment(F&& f) const;
    // Logs the first fault of a feed only; parse() counts the rest.
    void fault(const QString& message);

    Base::NotifyList* m_list;
    Base::NotifyListModel* m_model;
    NewsFragmentFilter* m_filter;
    std::shared_ptr<marlo::http::HttpRequestsPool> m_pool;
    boost::shared_ptr<NewsStorage> m_storage;
    Base::Logger<FeedbackChannel, NewsCenter> m_logger;
    QTimer m_timer;
    QString m_url;
    std::unique_ptr<marlo::http::HttpSimpleRequest> m_request;
    int m_faults = 0;
};

}  // namespace Feedback
