// Test main for every suite: pins the locale and points the configuration, data and temporary
// folders at a private folder, so that tests never read or write the developer's own files.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string MakePrivateRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vltest-home-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void UsePrivateFolders(const std::string& root) {
    for (const char* sub : {"config", "data", "tmp"})
        std::filesystem::create_directories(root + "/" + sub);
    setenv("VARNALOFT_CONFIG_HOME", (root + "/config/varnaloft").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LC_ALL")) setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    const std::string root = MakePrivateRoot();
    if (!root.empty()) UsePrivateFolders(root);
    const int result = RUN_ALL_TESTS();
    if (!root.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    return result;
}
