#pragma once
// vltool subcommands. Each lives in its own file and registers itself with what it accepts; the
// one option reader of Options.h reads every subcommand's arguments, answers --help and refuses
// what the subcommand does not take, before the subcommand runs:
//
//     static int Run(const vltool::Arguments& args) { ... args.operands[0] ... }
//     static vltool::Registration reg{{.name = "cmpfile", .usage = "[--write OUT] FILE",
//                                      .summary = "read a comparison file and print it",
//                                      .options = {{"--write", "OUT", "write the requests to
//                                      OUT"}}, .minOperands = 1, .maxOperands = 1, .run = Run}};

#include <functional>
#include <string>
#include <vector>

#include "Options.h"

namespace vltool {

struct Command {
    const char* name = "";
    const char* usage = "";    // what follows "vltool NAME"
    const char* summary = "";  // one line for the list of subcommands
    const char* details = "";  // more lines for --help; may be empty
    std::vector<OptionRule> options = {};
    size_t minOperands = 0;
    size_t maxOperands = 0;
    // Every argument is an operand handed on as given (cmdline settles another program's command
    // line); only a first "--help" or "--" is read by vltool.
    bool passThrough = false;
    std::function<int(const Arguments& args)> run = {};
};

struct Registration {
    explicit Registration(Command command);
};

// Prints "vltool NAME: message", the usage and a hint to --help on standard error; returns 2.
int UsageError(const Command& command, const std::string& message);

}  // namespace vltool
