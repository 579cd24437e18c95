#pragma once
// Where the tests find the vl-textdiff program.

#include "support/TestFiles.h"

#include <filesystem>
#include <string>

namespace vltest {

// In the folder of built programs; when that is not known (the test runner did not pass it on),
// beside the running test program, which is built into the same folder.
inline std::string VlTextDiffPath() {
    const std::string named = BinDir() + "/vl-textdiff";
    std::error_code ec;
    if (std::filesystem::exists(named, ec)) return named;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? named : (self.parent_path() / "vl-textdiff").string();
}

}  // namespace vltest
