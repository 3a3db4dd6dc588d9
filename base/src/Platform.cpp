/*
 * Answers platform questions for a Linux build. Other systems get fixed answers. The distribution
 * is found by marker files in a system config folder, and the run architecture comes from a CPU
 * text. Both the folder and the CPU text can be overridden through the detail functions, which
 * keep their values in function-local statics. os() probes the systems in a fixed order and takes
 * the first that passes. buildPlatform and runPlatform join that name with an architecture suffix.
 */
#include <base/Platform.h>

#include <iterator>

#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QSysInfo>

#include "PlatformFiles.h"

namespace Base {

namespace {

// A function-local static is built on first call, so the override exists whenever it is first
// read; an empty text means no override.
QString& configFolderOverride()
{
    static QString folder;
    return folder;
}

QString& cpuOverride()
{
    static QString architecture;
    return architecture;
}

bool markerExists(const char* name)
{
    return QFileInfo::exists(detail::systemConfigFolder() + QLatin1Char('/') + QLatin1String(name));
}

// Maps an architecture to its platform-string suffix; UnknownArchitecture and any value outside
// the switch fall through to "unknown".
QString architectureText(Platform::Architecture architecture)
{
    switch (architecture) {
    case Platform::X86:
        return QStringLiteral("32");
    case Platform::X64:
        return QStringLiteral("64");
    case Platform::Armv7:
        return QStringLiteral("armv7");
    case Platform::Armv8:
        return QStringLiteral("armv8");
    case Platform::UnknownArchitecture:
        break;
    }
    return QStringLiteral("unknown");
}

// The position in this array is the OsType's integer value in both conversions below, so the order
// here decides the mapping.
const char* const osTypeNames[] = {"Windows", "Mac OS", "Linux", "iOS", "Android"};

}  // namespace

namespace detail {

QString systemConfigFolder()
{
    return configFolderOverride().isEmpty() ? QStringLiteral("/etc") : configFolderOverride();
}

void setSystemConfigFolder(const QString& folder)
{
    configFolderOverride() = folder;
}

QString cpuArchitecture()
{
    return cpuOverride().isEmpty() ? QSysInfo::currentCpuArchitecture() : cpuOverride();
}

void setCpuArchitecture(const QString& architecture)
{
    cpuOverride() = architecture;
}

}  // namespace detail

bool Platform::isWindows() { return false; }
bool Platform::isMac() { return false; }
bool Platform::isIOs() { return false; }
bool Platform::isLinux() { return true; }
bool Platform::isUbuntu() { return markerExists("lsb-release"); }
bool Platform::isDebian() { return markerExists("debian_release") || markerExists("debian_version"); }
bool Platform::isFedora() { return markerExists("fedora-release"); }
bool Platform::isAndroid() { return false; }
Platform::WindowsVersion Platform::windowsVersion() { return UnknownWindowsVersion; }
Platform::MacVersion Platform::macVersion() { return UnknownMacVersion; }
Platform::Architecture Platform::buildArchitecture() { return X64; }
bool Platform::isDebug() { return false; }

Platform::Architecture Platform::runArchitecture()
{
    // Any CPU text other than exactly "x86_64", an ARM one included, reads as X86.
    return detail::cpuArchitecture() == QLatin1String("x86_64") ? X64 : X86;
}

QString Platform::os()
{
    const struct {
        bool (*test)();
        const char* name;
    } checks[] = {
        {isWindows, "windows"}, {isIOs, "ios"}, {isMac, "mac"}, {isUbuntu, "ubuntu"},
        {isDebian, "debian"}, {isFedora, "fedora"}, {isAndroid, "android"},
    };
    // The first passing test wins, so a machine with both lsb-release and debian_version reports
    // "ubuntu", never "debian".
    for (const auto& check : checks)
        if (check.test())
            return QLatin1String(check.name);
    return QStringLiteral("unknown");
}

QString Platform::buildPlatform()
{
    // For example, "ubuntu-64" on an Ubuntu machine, since the build architecture here is always
    // X64.
    return os() + QLatin1Char('-') + architectureText(buildArchitecture());
}

QString Platform::runPlatform()
{
    return os() + QLatin1Char('-') + architectureText(runArchitecture());
}

QString Platform::version()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return QStringLiteral("%1.%2.%3")
        .arg(QString::number(current.majorVersion()), QString::number(current.minorVersion()),
            QString::number(current.microVersion()));
}

QString Platform::osTypeToString(OsType type)
{
    const int index = static_cast<int>(type);
    // Any value outside the array's indices gives an empty text instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(std::size(osTypeNames)))
        return {};
    return QLatin1String(osTypeNames[index]);
}

Platform::OsType Platform::osTypeFromString(const QString& text)
{
    // The match is exact and case-sensitive: "linux" does not match "Linux" and yields UnknownOs.
    for (int index = 0; index < static_cast<int>(std::size(osTypeNames)); ++index)
        if (text == QLatin1String(osTypeNames[index]))
            return static_cast<OsType>(index);
    return UnknownOs;
}

}  // namespace Base
