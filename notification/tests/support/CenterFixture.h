/*
 * Fixture for the notification centre. SetUp points the Analytics/marloUrl setting at a local
 * FixtureServer, and center() replaces the centre's sound player with a recorder on its first call
 * in each test. Helpers make and push notifications and read back, as short strings, the analytics
 * events the collector received. TearDown clears any clock replacement and deletes the analytics.
 * Opened catches addresses handed to QDesktopServices for a fixed set of schemes.
 */
#pragma once

// The centre as the application runs it: analytics reporting to a loopback
// collector, a recorder in place of the sound, a fixed clock when asked.

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QSettings>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <feedback/Analytics.h>
#include <marlo/MakeSharedHelper.h>

#include <notification/Center.h>
#include <notification/Clock.h>
#include <notification/Notification.h>
#include <notification/SoundPlayer.h>

#include "FixtureServer.h"
#include "HttpRuntime.h"

namespace marlo::test {

class SoundRecorder : public Notification::SoundPlayer {
public:
    // Holds a reference, so the played vector must outlive the recorder.
    explicit SoundRecorder(std::vector<QString>& played) : m_played(played) {}
    // Records the path instead of playing a sound.
    void play(const QString& path) override { m_played.push_back(path); }

private:
    std::vector<QString>& m_played;
};

// Catches every address handed to the desktop, whatever its scheme.
class Opened : public QObject {
    Q_OBJECT
public:
    Opened()
    {
        // Registers this object's open slot for each listed scheme, so QDesktopServices::openUrl
        // hands those addresses here.
        for (const char* scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~Opened() override
    {
        // Unregisters the same schemes so that later openUrl calls no longer reach this object.
        for (const char* scheme : schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QStringList urls;

public slots:
    void open(const QUrl& url) { urls << url.toString(); }

private:
    // Only these schemes are routed to the open slot.
    static constexpr const char* schemes[] = {"http", "https", "file", "ftp", "mailto", "javascript", "vexo"};
};

class CenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before QSettings is built, so the value lands in the store for this organisation and
        // application name.
        QCoreApplication::setOrganizationName("Marlo");
        QCoreApplication::setApplicationName("NotificationTests");
        QSettings().setValue("Analytics/marloUrl", QString::fromStdString(collector.url("/collect")));
    }

    void TearDown() override
    {
        Notification::Clock::replace({});
        Feedback::Analytics::deleter();
    }

    // The centre, made on first use with the settings of the moment.
    Notification::Center& center()
    {
        Notification::Center* instance = Notification::Center::instance();
        // m_prepared belongs to the fixture, which is made anew for each test, so every test
        // installs its own recorder into the shared centre.
        if (!m_prepared) {
            m_prepared = true;
            instance->setSoundPlayer(std::make_unique<SoundRecorder>(played));
        }
        return *instance;
    }

    void startAnalytics()
    {
        Feedback::Analytics::create(runtime.pool(), QString(), QStringLiteral("client"), QStringLiteral("Tests"),
                                    QStringLiteral("1.0"), Feedback::Analytics::MarloBackend);
    }

    // Events sent since the last call, as "action: label" (": value" when one
    // was sent). A closing marker proves that nothing else is on its way.
    std::vector<std::string> events()
    {
        // Sends a marker event; the loop below collects everything that arrived before it.
        Feedback::Analytics::addEvent("Test", "Marker");
        std::vector<std::string> out;
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const auto requests = collector.requests();
            // m_seen survives between calls, so each request is reported once, and it also steps
            // past the marker.
            for (; m_seen < requests.size(); ++m_seen) {
                const QUrlQuery query(QString::fromStdString(requests[m_seen].query));
                const QString action = query.queryItemValue("ea", QUrl::FullyDecoded);
                if (action == "Marker") {
                    ++m_seen;
                    return out;
                }
                // Example: a request with ea=Shown, el=Title and ev=3 gives "Shown: Title: 3";
                // without ev it gives "Shown: Title".
                std::string event = action.toStdString() + ": " +
                                    query.queryItemValue("el", QUrl::FullyDecoded).toStdString();
                if (query.hasQueryItem("ev"))
                    event += ": " + query.queryItemValue("ev").toStdString();
                out.push_back(event);
            }
            // Gives up after 20 seconds. Between checks it processes events for up to 10 ms, so
            // HTTP answers can be delivered on this thread.
            if (timer.elapsed() > 20000) {
                ADD_FAILURE() << "the collector never got the marker";
                return out;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    static QSharedPointer<Notification::Notification> make(Notification::Params&& params)
    {
        return QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
    }

    static QSharedPointer<Notification::Notification> make(const QString& title, bool pinned = true,
                                                           bool preserved = true, qint64 duration = 10)
    {
        Notification::Params params;
        params.title = title;
        params.pinned = pinned;
        params.preserved = preserved;
        params.duration = duration;
        return make(std::move(params));
    }

    void push(const QSharedPointer<Notification::Notification>& notification, const QString& key = QString(),
              QObject* guard = nullptr, bool irrelevant = false)
    {
        // The guard is wrapped in a QPointer, which reads null once the guard object is destroyed.
        center().pushNotification(notification, key, QPointer<QObject>(guard), irrelevant);
    }

    std::vector<QString> played;
    FixtureServer collector;
    HttpRuntime runtime;

private:
    bool m_prepared = false;
    std::size_t m_seen = 0;
};

}  // namespace marlo::test
