// vltool: looks at the core of Varnaloft from the shell, one subcommand per capability.

#include "Command.h"

#include <clocale>
#include <cstdio>
#include <map>

namespace vltool {
namespace {

struct Entry {
    std::string usage;
    CommandFunction run;
};

std::map<std::string, Entry>& Commands() {
    static std::map<std::string, Entry> commands;
    return commands;
}

int Usage() {
    std::fprintf(stderr, "usage: vltool COMMAND [ARGS...]\n");
    for (const auto& [name, entry] : Commands())
        std::fprintf(stderr, "  vltool %s %s\n", name.c_str(), entry.usage.c_str());
    return 2;
}

}  // namespace

Registration::Registration(const char* name, const char* usage, CommandFunction run) {
    Commands()[name] = Entry{usage, std::move(run)};
}

}  // namespace vltool

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    if (argc < 2) return vltool::Usage();
    auto it = vltool::Commands().find(argv[1]);
    if (it == vltool::Commands().end()) return vltool::Usage();
    return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
