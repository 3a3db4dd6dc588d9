// The QML tests' engines: the module's import path, and "pusher", which
// pushes notifications into the centre from C++ as the application does.

#include <QDir>
#include <QHash>
#include <QQmlContext>
#include <QQmlEngine>

#include <marlo/MakeSharedHelper.h>

#include <notification/Center.h>
#include <notification/MetaTypeInit.h>
#include <notification/Notification.h>

#include "QuickTestSetup.h"

namespace {

// Exposed to every test engine as the "pusher" context property.
class Pusher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // duration 0 pins the notification.
    Q_INVOKABLE QObject* push(const QString& title, bool preserved, int duration, const QString& description = {})
    {
        Notification::Params params;
        params.title = title;
        params.description = description;
        params.preserved = preserved;
        params.pinned = duration == 0;
        params.duration = duration;
        const auto notification =
            QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
        // Counts the hand-backs per title, so two pushes with the same title add to one tally.
        connect(notification.data(), &Notification::Notification::closeTriggered, this,
                [this, title] { ++m_handedBack[title]; });
        // Pushed without a key or a guard.
        Notification::Center::instance()->pushNotification(notification, QString(), QPointer<QObject>(), false);
        return notification.data();
    }

    // A pinned notification whose first button counts its runs and closes it.
    Q_INVOKABLE QObject* pushWithAction(const QString& title, const QString& button)
    {
        Notification::Params params;
        params.title = title;
        params.pinned = true;
        auto* action = new Base::Action(nullptr);
        // Each run of the button's action raises actionRuns, which QML reads through the property.
        action->setHandler([this] { ++actionRuns; });
        params.firstAction = std::make_unique<Notification::Action>(button, action, [] { return true; });
        const auto notification =
            QSharedPointer<MakeSharedHelper<Notification::Notification>>::create(std::move(params), nullptr);
        Notification::Center::instance()->pushNotification(notification, QString(), QPointer<QObject>(), false);
        return notification.data();
    }

    int actionRuns = 0;
    Q_PROPERTY(int actionRuns MEMBER actionRuns)

    // Times the toast list handed the notification back to the centre.
    Q_INVOKABLE int handedBack(const QString& title) const { return m_handedBack.value(title); }

    // Clears the lists without the store, zeroes the unseen count and forgets the hand-back
    // tallies, so that each QML test starts from nothing.
    Q_INVOKABLE void reset()
    {
        Notification::Center::instance()->clearNotifications(false);
        Notification::Center::instance()->setUnseenNotificationsCount(0);
        m_handedBack.clear();
    }

    Q_INVOKABLE QString screenshot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("MARLO_SCREENSHOTS");
        // With MARLO_SCREENSHOTS unset an empty path is returned, so the caller can skip saving.
        if (folder.isEmpty())
            return QString();
        // Creates the folder on first use, then returns the file path inside it.
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }

private:
    QHash<QString, int> m_handedBack;
};

// Constructed before s_setup because both are in this one file.
const Notification::MetaTypeInit s_notificationQml;

const marlo::test::QuickTestSetup s_setup([](QQmlEngine& engine) {
    engine.addImportPath(QString::fromLatin1(Notification::MetaTypeInit::importPath));
    // Parented to the engine, so it is destroyed along with that engine.
    engine.rootContext()->setContextProperty(QStringLiteral("pusher"), new Pusher(&engine));
});

}  // namespace

#include "QuickSetup.moc"
