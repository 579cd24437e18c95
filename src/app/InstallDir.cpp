/*
 * Finds the folder the running program was started from. It also keeps the stored "InstallDir"
 * value at the settings root in step with that folder.
 */
#include "app/InstallDir.h"

#include "platform/SettingsStore.h"

#include <unistd.h>

#include <filesystem>

namespace vl {

namespace {

constexpr const char* kInstallDir = "InstallDir";

bool HoldsProgram(const std::string& folder) {
    // A folder counts as holding the program when it contains a file named "varnaloft" that the
    // process may execute.
    return ::access((folder + "/varnaloft").c_str(), X_OK) == 0;
}

}  // namespace

std::string RunningProgramFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path().string();
}

std::string ResolveInstallDir(CSettingsStore& store, const std::string& programFolder) {
    const std::string stored = store.GetProfileString("", kInstallDir, "");
    // The stored folder wins when it matches the running folder or still holds the program, so
    // running a copy from elsewhere does not move it.
    if (!stored.empty() && (stored == programFolder || HoldsProgram(stored))) return stored;
    // When the running folder is unknown, the stored value is returned, even if empty, and nothing
    // is written.
    if (programFolder.empty()) return stored;
    store.WriteProfileString("", kInstallDir, programFolder);
    return programFolder;
}

}  // namespace vl
