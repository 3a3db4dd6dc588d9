// si-demo KEY            runs as the first instance: prints "first instance",
//                        then "message: <text>" for each forwarded message.
// si-demo KEY words...   forwards the words, joined by blanks, to the running
//                        instance and exits 0 once it has read them; runs as
//                        the first one otherwise.

#include <cstdio>

#include <QByteArray>

#include <base/Application.h>

namespace {

void say(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // A demo needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList arguments = Base::Application::argumentList(argc, argv);
    if (arguments.size() < 2) {
        std::fputs("usage: si-demo KEY [words...]\n", stderr);
        return 2;
    }
    Base::Application app(argc, argv);
    app.initialize(arguments.at(1), false);
    if (app.isRunning() && app.sendMessage(arguments.mid(2).join(QLatin1Char(' '))))
        return 0;

    QObject::connect(&app, &Base::Application::messageAvailable,
        [](const QString& message) { say(QStringLiteral("message: ") + message); });
    say(QStringLiteral("first instance"));
    return app.exec();
}
