#pragma once

// Which system the program runs on, in the fixed texts the maker's web
// services receive ("ubuntu-64"), and the tests QML uses to pick menu texts.

#include <QObject>
#include <QString>

namespace Base {

class Platform : public QObject {
    Q_OBJECT

public:
    enum Architecture { UnknownArchitecture = 0, X86, X64, Armv7, Armv8 };
    Q_ENUM(Architecture)
    enum WindowsVersion { UnknownWindowsVersion = 0, WindowsXP, WindowsVista, Windows7, Windows8, Windows10 };
    Q_ENUM(WindowsVersion)
    enum MacVersion {
        UnknownMacVersion = 0, Mac10_6, Mac10_7, Mac10_8, Mac10_9, Mac10_10, Mac10_11, Mac10_12, Mac10_13,
        Mac10_14, Mac10_15, Mac11
    };
    Q_ENUM(MacVersion)
    enum OsType { Windows = 0, MacOs, Linux, IOs, Android, UnknownOs };

    Q_INVOKABLE static bool isWindows();
    Q_INVOKABLE static bool isMac();
    Q_INVOKABLE static bool isIOs();
    Q_INVOKABLE static bool isLinux();
    // The distribution tests only look whether their marker files exist.
    Q_INVOKABLE static bool isUbuntu();
    Q_INVOKABLE static bool isDebian();
    Q_INVOKABLE static bool isFedora();
    Q_INVOKABLE static bool isAndroid();
    Q_INVOKABLE static Base::Platform::WindowsVersion windowsVersion();
    Q_INVOKABLE static Base::Platform::MacVersion macVersion();
    Q_INVOKABLE static Base::Platform::Architecture buildArchitecture();
    Q_INVOKABLE static Base::Platform::Architecture runArchitecture();
    // "ubuntu", "debian", "fedora", ... or "unknown"; never "linux".
    Q_INVOKABLE static QString os();
    // os() + "-" + the architecture's text: "ubuntu-64".
    Q_INVOKABLE static QString buildPlatform();
    Q_INVOKABLE static QString runPlatform();
    // "major.minor.micro" of the running system, -1 where unknown.
    Q_INVOKABLE static QString version();
    Q_INVOKABLE static bool isDebug();

    static QString osTypeToString(OsType type);
    static OsType osTypeFromString(const QString& text);
};

}  // namespace Base
