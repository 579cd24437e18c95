// vltool cmdline ARGS...: settles a command line with the built-in defaults and prints the record.

#include <cstdio>

#include "Command.h"
#include "app/CommandLine.h"

namespace {

// "varnaloft" is put in front as the program name, so the operands reach ParseArguments where a
// real command line's arguments would be. Every settled line is printed and the status is always
// 0.
int Run(const vltool::Arguments& args) {
    std::vector<std::string> arguments{"varnaloft"};
    arguments.insert(arguments.end(), args.operands.begin(), args.operands.end());
    vl::CCommandLine line;
    line.ParseArguments(arguments, vl::CCommandLineDefaults{});
    std::fputs(vl::FormatCommandOptions(line).c_str(), stdout);
    return 0;
}

vltool::Registration reg{{
    .name = "cmdline",
    .usage = "[--] ARGS...",
    .summary = "settle a command line of varnaloft and print the request",
    .details = "Every argument is varnaloft's, options included; a first '--' is dropped, so that\n"
               "'vltool cmdline -- --help' settles varnaloft's --help. Exit status 0.\n",
    .passThrough = true,
    .run = Run,
}};

}  // namespace
