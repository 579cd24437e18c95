// varnaloft: compares text files, binary files and folders.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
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

constexpr const char kHelp[] =
    "Usage: varnaloft [OPTION]... [PATH1 [PATH2]]\n"
    "Compares two text files, two binary files or two folders, or opens one file.\n"
    "With a folder and a file, the file of the same name in that folder is compared.\n"
    "\n"
    "Options start with \"-\"; \"/\" also works when the word is one of those below.\n"
    "Words are case-sensitive. Put -t before -m and -f: they are read for the kind\n"
    "known at that point.\n"
    "  -?, -h, -help          show the command-line help\n"
    "  -c, -compare           compare the two paths\n"
    "  -e, -edit              open the first path in an editor\n"
    "  -ro, -readonly         open both sides read-only\n"
    "  -ro:1|2                open the first and/or the second side read-only\n"
    "  -t:text|binary|folder  kind of comparison (short: t, b, f)\n"
    "  -m:WORD|...            methods; text: ias isd ite ils its icc ieol ibl icm ire\n"
    "                         folder: lmt size attr ver crc bin txt type\n"
    "  -f:re=PATTERN          text: the pattern of lines to ignore (with -m:ire)\n"
    "  -f:ITEM|...            folder filters: ni= ne= fni= fne= dni= dne= (name patterns),\n"
    "                         tf= tt= (dates MM-DD-YYYY), si= sa= (sizes in bytes),\n"
    "                         ae= fae= dae= (attributes r h s a), te= (text;binary);\n"
    "                         a \"|\" inside a value is written \"\\|\"\n"
    "  -o:assf|isf|isfd       folder options: scan subfolders automatically, ignore\n"
    "                         subfolders, ignore subfolder differences\n"
    "  --headless             run without a window: the request is carried out on the\n"
    "                         console (also the way without a display)\n"
    "  --report OUT.html      write the HTML report of the text comparison of PATH1\n"
    "                         and PATH2 to OUT.html and exit: 0 identical, 1 different,\n"
    "                         2 trouble; with it:\n"
    "    --report-lines all|different|identical   rows to include (default all)\n"
    "    --no-line-numbers --no-syntax --no-inline   leave those out of the rows\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "\n"
    "On the console the program prints the settled request, and for each comparison\n"
    "it opened its difference sections as the classic diff commands (\"5,7c5,6\"),\n"
    "its status text and its result. Exit status 0 when the texts are the same (or\n"
    "differ only in what the methods ignore), 1 when they differ, 2 on trouble.\n"
    "\n"
    "Quote a value holding \"|\" so that the shell does not read it as a pipe:\n"
    "  varnaloft -t:folder \"-f:ni=*.c;*.h|ne=old*\" dirA dirB\n";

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
            Say(kHelp);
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
        Say(kHelp);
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
