#pragma once
// vltool subcommands. Each lives in its own file and registers itself:
//
//     static int Run(const std::vector<std::string>& args) { ... }
//     static vltool::Registration reg{"cmdline", "ARGS...  settle a command line", Run};

#include <functional>
#include <string>
#include <vector>

namespace vltool {

using CommandFunction = std::function<int(const std::vector<std::string>& args)>;

struct Registration {
    Registration(const char* name, const char* usage, CommandFunction run);
};

}  // namespace vltool
