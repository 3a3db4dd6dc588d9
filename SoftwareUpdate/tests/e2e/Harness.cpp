// A stand-in for a new version of the application: started with the
// install option it runs the installer over the folder it is given, and
// writes the relaunch it would start, one value a line, to the file named
// by MARLO_HARNESS_RECORD instead of starting it.

#include <QApplication>
#include <QFile>
#include <QSharedPointer>
#include <QTextStream>

#include <SoftwareUpdate/Installer.h>
#include <SoftwareUpdate/InstallerController.h>
#include <SoftwareUpdate/InstallerTesting.h>
#include <SoftwareUpdate/Launcher.h>
#include <SoftwareUpdate/Parameters.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString record = qEnvironmentVariable("MARLO_HARNESS_RECORD");
    SoftwareUpdate::Launcher::replace([record](const QString& program, const QStringList& arguments) {
        QFile file(record);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream out(&file);
        out << program << '\n';
        for (const QString& argument : arguments)
            out << argument << '\n';
        return true;
    });
    SoftwareUpdate::Testing::replaceInstallerDelay(100);

    auto parameters = QSharedPointer<SoftwareUpdate::Parameters>::create(QApplication::arguments());
    if (!parameters->isInstall())
        return 3;
    auto installer = QSharedPointer<SoftwareUpdate::Installer>::create(parameters, QStringLiteral("vexo"));
    QObject::connect(installer.data(), &SoftwareUpdate::Installer::quitRequested, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    auto controller = std::make_unique<SoftwareUpdate::InstallerController>(
        installer, QStringLiteral("https://127.0.0.1/vexo"), QStringLiteral("mailto:support@vexo.test"));
    installer->install();
    const int result = application.exec();
    controller.reset();
    installer.reset();
    return result;
}
