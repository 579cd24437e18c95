#pragma once
// The installation folder: where the program file lives. It is kept as "InstallDir" at the top
// of the settings so that the file manager extension can find the program.

#include <string>

namespace vl {

class CSettingsStore;

// The folder of the running program (from /proc/self/exe); empty when it cannot be read.
std::string RunningProgramFolder();

// The stored "InstallDir" while that folder still holds the program ("varnaloft"); otherwise
// programFolder, which is then stored.
std::string ResolveInstallDir(CSettingsStore& store, const std::string& programFolder);

}  // namespace vl
