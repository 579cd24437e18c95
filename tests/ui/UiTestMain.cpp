// The widget tests: Qt Test classes run offscreen, each under private home, data and temporary
// folders. "vl_ui_tests NAME" runs the class of that name (ctest runs each on its own).

#include <QApplication>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UiTests.h"

namespace {

std::string MakePrivateRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vltest-ui-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void UsePrivateFolders(const std::string& root) {
    for (const char* sub : {"config", "data", "tmp", "runtime"})
        std::filesystem::create_directories(root + "/" + sub);
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
    setenv("VARNALOFT_CONFIG_HOME", (root + "/config/varnaloft").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LC_ALL")) setenv("LC_ALL", "C.UTF-8", 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::setlocale(LC_ALL, "");
    const std::string root = MakePrivateRoot();
    if (!root.empty()) UsePrivateFolders(root);

    // The first argument names the class to run; the rest go to Qt Test.
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> testArguments{argv[0]};
    for (int i = only ? 2 : 1; i < argc; ++i) testArguments.push_back(argv[i]);
    int testArgc = static_cast<int>(testArguments.size());

    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    int failures = 0;
    bool found = false;
    for (const auto& entry : vltest::UiTestClasses()) {
        if (only && std::strcmp(only, entry.name) != 0) continue;
        found = true;
        std::unique_ptr<QObject> test = entry.make();
        failures += QTest::qExec(test.get(), testArgc, testArguments.data());
    }
    if (!root.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    return found ? failures : 1;
}
