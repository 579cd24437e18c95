#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Several programs started and ended at the same moment each write their settings at exit; the
// file must come out whole, with every value, and never be set aside as corrupt.
TEST(ConcurrentPrograms, LeaveAWellFormedSettingsFile) {
    vltest::TempDir dir;
    const std::string a = vltest::WriteFile(dir / "a.txt", "a\nb\n");
    const std::string b = vltest::WriteFile(dir / "b.txt", "a\nc\n");
    const std::string config = dir / "config";
    const std::string command =
        "cd '" + dir.path().string() + "' && export VARNALOFT_CONFIG_HOME='" + config +
        "' XDG_DATA_HOME='" + (dir / "data") + "'; for i in 1 2 3 4 5 6; do '" + vltest::BinDir() +
        "/varnaloft' --headless a.txt b.txt >/dev/null & done; wait";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(config)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
        ++files;
    }
    EXPECT_GE(files, 1);
    CSettingsStore store(config);
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", -1), 99);
    EXPECT_EQ(store.GetProfileInt("Comparisons\\File\\Text\\Settings", "DefaultMethods", -1),
              0x20000);
    EXPECT_FALSE(store.GetProfileString("", "InstallDir", "").empty());
}

}  // namespace
}  // namespace vl
