/*
 * Sends per-run analytics and decides whether to open a thanks web page, keeping a run count, the
 * last run's application version and the first run's start time in QSettings. initialize reads the
 * stored count, sends the run and platform events when analytics is on, arranges the thanks page,
 * and only then writes the incremented count and the current version. The page opens later through
 * a single-shot timer owned by the application. Screen resolution and DPI go out once, on the
 * first window focus after initialize connected for it.
 */
#include <feedback/RunLogger.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <agreement/Manager.h>
#include <base/Log.h>
#include <base/Platform.h>
#include <gui/Screen.h>

#include <feedback/Analytics.h>
#include <feedback/Identifiers.h>
#include <feedback/Links.h>

namespace Feedback {

namespace {

const char runCountKey[] = "Notification/runCount";
const char lastVersionKey[] = "Notification/lastVersion";
const char startDayTimeKey[] = "Notification/startDayTime";
const QString installPattern = QStringLiteral("&install=%1");

// Labels the raw stored count before initialize clamps it, so a negative stored value also reads
// as First; for example 0 gives First, 9 gives Less than 10 and 100 gives More than 100.
QString runLabel(int previous)
{
    if (previous <= 0)
        return QStringLiteral("First");
    if (previous < 10)
        return QStringLiteral("Less than 10");
    if (previous < 100)
        return QStringLiteral("Less than 100");
    return QStringLiteral("More than 100");
}

// One second, unless the environment names another delay in milliseconds
// (the end-to-end tests take it down to none).
int thanksPageDelay()
{
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("MARLO_THANKS_PAGE_DELAY_MS", &ok);
    return ok && delay >= 0 ? delay : 1000;
}

void scheduleThanksPage(int previous)
{
    // A named child of the application, so that a test can find it and run
    // it out instead of waiting for the wall clock.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("thanksPageTimer"));
    timer->setSingleShot(true);
    timer->setInterval(thanksPageDelay());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, previous] {
        // deleteLater frees the one-shot timer once this slot returns; with no Links instance
        // nothing opens.
        timer->deleteLater();
        Links* links = Links::instance();
        if (!links)
            return;
        // A count of 0 appends &install=first and any other count appends &install=update.
        const QString url =
            links->webThanksUrl() + installPattern.arg(previous == 0 ? QStringLiteral("first") : QStringLiteral("update"));
        // The browser starts detached; the log tells when it was asked.
        Base::Log::info(QStringLiteral("RunLogger"), QStringLiteral("Opening the thanks page"));
        QDesktopServices::openUrl(QUrl(url));
    });
    timer->start();
}

}  // namespace

void RunLogger::initialize(bool thanksPageEnabled, bool eventsEnabled)
{
    QSettings settings;
    int previous = settings.value(runCountKey, 0).toInt();
    const QString label = runLabel(previous);
    // A negative count becomes zero here, so the first-run branches and the stored count (previous
    // + 1) start from 0.
    if (previous < 0)
        previous = 0;

    if (eventsEnabled && Analytics::instance()) {
        const QString affiliate = Affiliate::identifier();
        if (!affiliate.isEmpty())
            Analytics::scheduleUserProperties({{QStringLiteral("affiliate"), affiliate}});

        // Only the first run stores the start time read by startDateTime, and only when events are
        // enabled, so otherwise startDateTime returns a null QDateTime.
        if (previous == 0) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            Analytics::addEvent(QStringLiteral("Application"), QStringLiteral("Run"), label, 0,
                                {{QStringLiteral("start_day"), now.date().dayOfYear()},
                                 {QStringLiteral("start_year"), now.date().year()}},
                                true);
            settings.setValue(startDayTimeKey, now);
        } else {
            Analytics::addEvent(QStringLiteral("Application"), QStringLiteral("Run"), label, previous, {}, true);
        }

        const QString build = Base::Platform::buildPlatform();
        const QString version = Base::Platform::version();
        Analytics::addEvent(QStringLiteral("Application"), QStringLiteral("Platform"), build + "-" + version,
                            std::nullopt,
                            {{QStringLiteral("platform_version"), version},
                             {QStringLiteral("platform"), build},
                             {QStringLiteral("run_platform"), Base::Platform::runPlatform()}},
                            true);

        // UniqueConnection stops a repeated initialize from sending the resolution events twice
        // for one focus change.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::focusWindowChanged, instance(), &RunLogger::onFocusWindowChanged,
                    Qt::UniqueConnection);
    }

    if (thanksPageEnabled) {
        const QString lastVersion = settings.value(lastVersionKey, QStringLiteral("0.0.0.0")).toString();
        Agreement::Manager* agreement = Agreement::Manager::instance();
        // Until the agreement is accepted the page waits for the acceptance;
        // without an installed text that never comes, and no page opens.
        if (agreement && !agreement->isAccepted()) {
            // The page follows the acceptance, whatever the versions.
            connect(agreement, &Agreement::Manager::acceptedChanged, agreement,
                    [agreement, previous] {
                        // The signal fires on any change, but only a change to accepted schedules
                        // the page, using the count captured when initialize ran.
                        if (agreement->isAccepted())
                            scheduleThanksPage(previous);
                    },
                    Qt::DirectConnection);
        } else if (lastVersion < QCoreApplication::applicationVersion()) {
            // Compared as text, as the stored versions always were.
            scheduleThanksPage(previous);
        }
    }

    // These are written after the checks above, so this run's decisions use the previous run's
    // values.
    settings.setValue(runCountKey, previous + 1);
    settings.setValue(lastVersionKey, QCoreApplication::applicationVersion());
}

int RunLogger::runCount()
{
    static int cached = -1;
    // The first call in the process fixes the result: a call made after initialize sees the
    // incremented count, and later writes are not seen.
    if (cached == -1)
        cached = std::max(0, QSettings().value(runCountKey, 0).toInt());
    return cached;
}

QDateTime RunLogger::startDateTime()
{
    return QSettings().value(startDayTimeKey, QDateTime()).toDateTime();
}

void RunLogger::onFocusWindowChanged()
{
    // A focus change to no window does not count, so the report waits until a window actually has
    // focus.
    if (!QGuiApplication::focusWindow())
        return;
    const Gui::Screen& screen = Gui::Screen::instance();
    const QRect geometry = screen.geometry();
    Analytics::addEvent(QStringLiteral("Application"), QStringLiteral("Resolution"),
                        QStringLiteral("%1x%2").arg(geometry.width()).arg(geometry.height()), std::nullopt, {}, true);
    Analytics::addEvent(QStringLiteral("Application"), QStringLiteral("LogicalDPI"), QString::number(screen.dpi()),
                        std::nullopt, {}, true);
    // Disconnecting after the first report makes each event, such as Resolution 1920x1080, go out
    // once per process.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        disconnect(app, &QGuiApplication::focusWindowChanged, this, &RunLogger::onFocusWindowChanged);
}

}  // namespace Feedback
