// vltool cmdline ARGS...: settles a command line with the built-in defaults and prints the record.

#include <cstdio>

#include "Command.h"
#include "app/CommandLine.h"

namespace {

int Run(const std::vector<std::string>& args) {
    std::vector<std::string> arguments{"varnaloft"};
    arguments.insert(arguments.end(), args.begin(), args.end());
    vl::CCommandLine line;
    line.ParseArguments(arguments, vl::CCommandLineDefaults{});
    std::fputs(vl::FormatCommandOptions(line).c_str(), stdout);
    return 0;
}

vltool::Registration reg{"cmdline", "ARGS...  settle a command line and print the request", Run};

}  // namespace
