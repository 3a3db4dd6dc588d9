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
// nothing the user typed can turn into a command.
void openMailAgent(const QString& subject, const QString& body, const QString& prefix)
{
    Links* links = Links::instance();
    if (!links)
        return;
    const QString url = Communication::mailUrl(prefix + subject, body);

    QProcess process;
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({url});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    bool opened = process.waitForStarted(-1) && process.waitForFinished(-1);
    opened = opened && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!opened)
        Base::Desktop::open(QUrl(links->webFeedbackUrl(), QUrl::TolerantMode));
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
