// vltool: looks at the core of Varnaloft from the shell, one subcommand per capability.

#include "Command.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <map>
#include <string_view>

namespace vltool {
namespace {

// Keeps a name-ordered registry of subcommands that each command file fills through a static
// Registration. main looks up argv[1], reads the remaining arguments into Arguments, checks the
// operand count and runs the command. The registry is a function-local static, so registrations
// from other files during static initialization find it built. Pass-through commands skip the
// option parser and the operand bounds.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

void PrintCommandList(FILE* stream) {
    std::fprintf(stream,
                 "usage: vltool COMMAND [ARGS...]\n"
                 "       vltool COMMAND --help\n"
                 "Looks at the core of Varnaloft from the shell. A command's options may stand\n"
                 "before or after its operands; '--' ends them. Commands:\n");
    // The column width is the longest command name, so the summaries line up.
    int width = 0;
    for (const auto& entry : Commands())
        width = std::max(width, static_cast<int>(entry.first.size()));
    for (const auto& [name, command] : Commands())
        std::fprintf(stream, "  %-*s %s\n", width, name.c_str(), command.summary);
}

int ListCommands(FILE* stream, int status) {
    PrintCommandList(stream);
    if (status != 0) std::fprintf(stream, "Try 'vltool COMMAND --help' for a command's options.\n");
    return status;
}

void PrintUsageLine(const Command& command, FILE* stream) {
    // An empty usage string drops the space after the command name.
    std::fprintf(stream, "usage: vltool %s%s%s\n", command.name, *command.usage ? " " : "",
                 command.usage);
}

int PrintHelp(const Command& command) {
    PrintUsageLine(command, stdout);
    std::string summary = command.summary;
    // The summary is written lowercase and without a period for the list; here "compare two text
    // files..." becomes "Compare two text files....".
    if (!summary.empty()) summary[0] = static_cast<char>(std::toupper(summary[0]));
    std::printf("%s.\n", summary.c_str());
    if (*command.details) std::printf("%s", command.details);
    std::printf("Options:\n");
    for (const OptionRule& option : command.options) {
        const std::string form =
            option.value ? std::string(option.name) + " " + option.value : option.name;
        std::printf("  %-20s %s\n", form.c_str(), option.description);
    }
    // --help is listed for every command because the argument readers handle it themselves.
    std::printf("  %-20s %s\n", "--help", "print this help and exit");
    return 0;
}

// A pass-through command reads only a first "--help" or "--"; the rest is its operands.
bool ReadPassThrough(const std::vector<std::string>& args, Arguments* out) {
    // Only the first argument is inspected, so a later "--help" or "--" stays an operand.
    if (!args.empty() && args[0] == "--help") {
        out->help = true;
    } else {
        const bool dashes = !args.empty() && args[0] == "--";
        out->operands.assign(args.begin() + (dashes ? 1 : 0), args.end());
    }
    return true;
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
    Arguments arguments;
    std::string error;
    const bool read = command.passThrough
                          ? ReadPassThrough(args, &arguments)
                          : ReadArguments(args, command.options, &arguments, &error);
    if (!read) return UsageError(command, error);
    if (arguments.help) return PrintHelp(command);
    const size_t count = arguments.operands.size();
    if (!command.passThrough && (count < command.minOperands || count > command.maxOperands)) {
        if (count < command.minOperands) return UsageError(command, "missing operand");
        // With maxOperands 2 and three operands, operands[2] is the first extra one and is named.
        return UsageError(command,
                          "extra operand '" + arguments.operands[command.maxOperands] + "'");
    }
    return command.run(arguments);
}

}  // namespace

Registration::Registration(Command command) {
    const std::string name = command.name;
    // The name is copied before the move empties the command. A later registration under the same
    // name replaces the earlier one.
    Commands()[name] = std::move(command);
}

int UsageError(const Command& command, const std::string& message) {
    std::fprintf(stderr, "vltool %s: %s\n", command.name, message.c_str());
    PrintUsageLine(command, stderr);
    std::fprintf(stderr, "Try 'vltool %s --help' for more information.\n", command.name);
    return 2;
}

}  // namespace vltool

namespace {

// The status to exit with: an answer that did not reach standard output (a full disk, a closed
// descriptor) is a failure, whatever the command found.
int Finish(int status) {
    // FlushStream returns a nonzero error code when buffered output could not be written.
    if (const int failure = vl::FlushStream(stdout)) {
        std::fprintf(stderr, "vltool: standard output: %s\n", vl::SystemErrorText(failure).c_str());
        // A nonzero status is kept as it is, and only a success is turned into 1.
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // This runs before anything is printed, so output never lands on a descriptor that a later
    // open reused.
    vl::OpenClosedStandardDescriptors();
    std::setlocale(LC_ALL, "");
    // With no command, the list goes to standard error with status 2 and is not flush-checked.
    if (argc < 2) return vltool::ListCommands(stderr, 2);
    const std::string_view first = argv[1];
    if (first == "--help") return Finish(vltool::ListCommands(stdout, 0));
    const auto it = vltool::Commands().find(argv[1]);
    if (it == vltool::Commands().end()) {
        std::fprintf(stderr, "vltool: unknown command '%s'\n", argv[1]);
        return vltool::ListCommands(stderr, 2);
    }
    // Arguments after the command name are copied into strings, and only a found command's result
    // passes through Finish.
    return Finish(vltool::RunCommand(it->second, std::vector<std::string>(argv + 2, argv + argc)));
}
