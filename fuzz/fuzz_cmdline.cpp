// The command line: arbitrary argument vectors through ParseArguments. The input is split at
// NUL bytes into the arguments after the program's name. The current folder is a private one
// holding a folder, a text file, a binary file and a comparison file, so that relative paths
// reach every way a request settles.

#include <unistd.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    const std::string work = vlfuzz::PrivateRoot() + "/work";
    std::filesystem::create_directories(work + "/d/e");
    vlfuzz::WriteFile(work + "/t.txt", "text\n");
    vlfuzz::WriteFile(work + "/d/t.txt", "text\n");
    vlfuzz::WriteFile(work + "/b.bin", std::string_view("a\0b", 3));
    vlfuzz::WriteFile(work + "/x.cmp", "<x/>");
    if (chdir(work.c_str()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"varnaloft"};
    size_t start = 0;
    while (start <= text.size() && size > 0) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }

    vl::CCommandLine line;
    line.ParseArguments(arguments, vl::CCommandLineDefaults{});
    VLFUZZ_CHECK(line.pathCount >= 0 && line.pathCount <= 2, "path count out of range");
    VLFUZZ_CHECK(line.command >= vl::CCommandOptions::kNone &&
                     line.command <= vl::CCommandOptions::kEdit,
                 "command out of range");
    VLFUZZ_CHECK(line.kind >= vl::CCommandOptions::kAutomatic &&
                     line.kind <= vl::CCommandOptions::kFolder,
                 "kind out of range");
    // With arguments the request always settles on a command.
    VLFUZZ_CHECK(arguments.size() < 2 || line.command != vl::CCommandOptions::kNone,
                 "no command settled");
    (void)vl::FormatCommandOptions(line);
    return 0;
}
