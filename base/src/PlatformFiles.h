#pragma once

#include <QString>

namespace Base::detail {

// The folder holding the distribution marker files, "/etc" unless a test
// points it elsewhere (an empty text restores "/etc").
QString systemConfigFolder();
void setSystemConfigFolder(const QString& folder);

// CPU architecture text the run architecture is read from; the running
// machine's unless a test sets one (empty restores it).
QString cpuArchitecture();
void setCpuArchitecture(const QString& architecture);

}  // namespace Base::detail
