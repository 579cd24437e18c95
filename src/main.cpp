// varnaloft: compares text files, binary files and folders.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineHelp.h"
#include "app/HeadlessDocuments.h"
#include "app/ReportCommand.h"
#include "app/VarnaloftApp.h"
#include "ui/DesktopMain.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"

namespace {

constexpr const char kVersion[] = "varnaloft 0.1.0\n";

constexpr const char kHint[] =
    "varnaloft: name two files or folders to compare, or one file to edit.\n"
    "Try 'varnaloft --help' for more information.\n";

void Say(const char* text) {
    std::fputs(text, stdout);
}

// --help and --version answer on standard output and end the program before any request.
// The grammar settles a request whatever it is given; what it ignored is said, not hidden.
void ReportIgnored(const vl::CCommandLine& line) {
    for (const auto& item : line.ignored) {
        if (item.kind == vl::CCommandLine::Ignored::Kind::SurplusPath)
            std::fprintf(stderr, "varnaloft: ignored surplus path \"%s\"\n", item.text.c_str());
        else
            std::fprintf(stderr, "varnaloft: ignored unknown option \"%s\"\n", item.text.c_str());
    }
}

bool AnswerInformationOption(const std::vector<std::string>& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--help") {
            Say(vl::CommandLineHelpText());
            return true;
        }
        if (arguments[i] == "--version") {
            Say(kVersion);
            return true;
        }
    }
    return false;
}

// "--headless" asks for the console instead of the window; it is taken out so that the command
// line's grammar never sees it. True when it was given.
bool TakeHeadlessOption(std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const auto end = std::remove(arguments.begin() + 1, arguments.end(), "--headless");
    const bool given = end != arguments.end();
    arguments.erase(end, arguments.end());
    return given;
}

// The status to exit with: an answer that did not reach standard output (a full disk, a closed
// descriptor) is trouble, not the status the answer would have given.
int Finish(int status) {
    if (const int failure = vl::FlushStream(stdout)) {
        std::fprintf(stderr, "varnaloft: standard output: %s\n",
                     vl::SystemErrorText(failure).c_str());
        return 2;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    vl::OpenClosedStandardDescriptors();
    // Before anything reads the locale: code pages, case folding and whitespace follow it.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments(argv, argv + argc);
    const bool headless = TakeHeadlessOption(arguments);
    if (AnswerInformationOption(arguments)) return Finish(0);
    // A report is written without a window; --report and its options are taken out before the
    // grammar reads the rest.
    if (const int status = vl::RunReportCommand(arguments); status >= 0) return Finish(status);
    if (!headless) {
        if (vl::DesktopAvailable()) return vl::RunDesktop(argc, argv, arguments);
        // Without a display the console is the only way to run; saying so keeps a user who
        // expected a window from wondering where it went.
        std::fputs("varnaloft: no display can be opened; running on the console\n", stderr);
    }
    if (arguments.size() < 2) {
        Say(kHint);
        return Finish(0);
    }

    // On the console, what the command line opens is carried out by the same documents as in
    // the window, and what they found is written to standard output.
    vl::CVarnaloftApp app;
    vl::CHeadlessDocuments documents(app, stdout, stderr);
    if (!app.StartUp({arguments[0]}, &documents)) return 2;
    vl::CCommandLine line;
    line.ParseArguments(arguments, app.CommandLineDefaults());
    ReportIgnored(line);
    Say(vl::FormatCommandOptions(line).c_str());
    if (line.command == vl::CCommandOptions::kHelp)
        Say(vl::CommandLineHelpText());
    else if (line.command == vl::CCommandOptions::kCompare && line.kind == 0)
        Say("Nothing to compare: name two files or two folders.\n");
    else
        app.Dispatch(line);
    // The documents close before the exit sequence, so that their comparisons join the recent
    // ones that it writes.
    const int status = documents.Finish();
    app.ShutDown();
    return Finish(status);
}
