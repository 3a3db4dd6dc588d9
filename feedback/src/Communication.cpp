#include <feedback/Communication.h>

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

#include <base/Desktop.h>
#include <base/Platform.h>

#include <feedback/Links.h>

namespace Feedback {

namespace {

QString encoded(const QString& text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text));
}

QString footer()
{
    return QStringLiteral("\n\nApplication Name: ") + QCoreApplication::applicationName() +
           QStringLiteral("\nApplication Version: ") + QCoreApplication::applicationVersion() +
           QStringLiteral("\nProgram Version: ") + Base::Platform::buildPlatform() +
           QStringLiteral("\nOperating System: ") + Base::Platform::runPlatform();
}

// The URL goes to xdg-open as its one argument, never through a shell, so
// nothing the user typed can turn into a command. Where no desktop opener
// runs, xdg-open runs the mail program itself until the user closes it, so
// the window never waits for it: its end decides, later, whether the
// feedback page opens instead.
void openMailAgent(const QString& subject, const QString& body, const QString& prefix)
{
    Links* links = Links::instance();
    if (!links)
        return;
    const QString url = Communication::mailUrl(prefix + subject, body);
    const QUrl page(links->webFeedbackUrl(), QUrl::TolerantMode);

    auto* process = new QProcess(QCoreApplication::instance());
    process->setObjectName(QLatin1String(Communication::mailAgentStartName));
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // A crash reports both an error and an end; only the end decides.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, page](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        Base::Desktop::open(page);
        process->deleteLater();
    });
    QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                     [process, page](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             Base::Desktop::open(page);
                         process->deleteLater();
                     });
    // Deleting a running process kills it, and with it a mail program that
    // xdg-open became: one still open when the program ends is left to run.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, process,
                         [process] { process->setParent(nullptr); });
    }
    process->start();
}

}  // namespace

QString Communication::mailUrl(const QString& subject, const QString& body)
{
    Links* links = Links::instance();
    const QString address = links ? links->mailSupport() : QString();
    return (address + QStringLiteral("?subject=%1&body=%2")).arg(encoded(subject), encoded(body + footer()));
}

void Communication::reportProblem(const QString& title, const QString& description)
{
    openMailAgent(title, description, QStringLiteral("(Problem) "));
}

void Communication::leaveFeedback(const QString& text)
{
    openMailAgent(QStringLiteral("Feedback"), text, QString());
}

void Communication::askQuestion(const QString& text)
{
    openMailAgent(QStringLiteral("Question"), text, QString());
}

}  // namespace Feedback
