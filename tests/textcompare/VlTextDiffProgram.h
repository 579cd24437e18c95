#pragma once
// Where the tests find the vl-textdiff program.

#include "support/TestFiles.h"

#include <string>

namespace vltest {

inline std::string VlTextDiffPath() { return BinDir() + "/vl-textdiff"; }

}  // namespace vltest
