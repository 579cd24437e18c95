/*
 * Runs the "--report" command: compares two text files without a window and writes the comparison
 * as a report page. SplitArguments removes the report options and leaves the rest for the
 * command-line grammar. RunReportCommand starts the application, parses the rest and checks that
 * it is a text comparison of two paths. WriteReport then opens the comparison in its own console
 * document manager, writes the page and returns 0, 1 or 2.
 */
#include "app/ReportCommand.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/VarnaloftApp.h"
#include "framework/ConsoleDocumentHost.h"
#include "framework/DocManagerEx.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "platform/SystemError.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareParams.h"
#include "textcompare/TextComparer.h"

namespace vl {

namespace {

// asked is set by "--report" and also by any option error, so the error is printed instead of the
// arguments being run as an ordinary command.
struct ReportRequest {
    bool asked = false;
    std::string output;
    CTextCompareReportSettings settings;
    std::vector<std::string> rest;  // the arguments for the grammar
    std::string error;              // why the options cannot be used
};

// A name's position becomes includeLines: all is 0, different is 1 and identical is 2. Any other
// spelling, including other letter case, is refused.
bool ReadLinesChoice(const std::string& value, int* includeLines) {
    const char* const names[] = {"all", "different", "identical"};
    for (int i = 0; i < 3; ++i) {
        if (value == names[i]) {
            *includeLines = i;
            return true;
        }
    }
    return false;
}

// Takes "--name VALUE" or "--name=VALUE" at arguments[i]; false when the argument is not it.
bool TakeValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
               std::string* value, std::string* error) {
    const std::string& argument = arguments[i];
    // "--report=x" gives "x". "--report=" gives an empty value, which is caught later as a missing
    // page path.
    if (argument.starts_with(name + "=")) {
        *value = argument.substr(name.size() + 1);
        return true;
    }
    if (argument != name) return false;
    // A name at the end with no value sets the error but still counts as taken, so it is not
    // passed on to the grammar.
    if (i + 1 >= arguments.size()) {
        *error = "option '" + name + "' needs a value";
        return true;
    }
    *value = arguments[++i];
    return true;
}

ReportRequest SplitArguments(const std::vector<std::string>& arguments) {
    ReportRequest request;
    // The first argument stays first in rest, and RunReportCommand hands it to StartUp.
    if (!arguments.empty()) request.rest.push_back(arguments[0]);
    std::string lines;
    bool switches = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "--report" is tried first, which is safe: "--report-lines" neither equals "--report" nor
        // starts with "--report=".
        if (TakeValue(arguments, i, "--report", &request.output, &request.error)) {
            request.asked = true;
        } else if (TakeValue(arguments, i, "--report-lines", &lines, &request.error)) {
            switches = true;
            if (request.error.empty() && !ReadLinesChoice(lines, &request.settings.includeLines))
                request.error = "--report-lines takes all, different or identical, not '" + lines + "'";
        } else if (argument == "--no-line-numbers" || argument == "--no-syntax" ||
                   argument == "--no-inline") {
            switches = true;
            bool& flag = argument == "--no-line-numbers" ? request.settings.lineNumbers
                         : argument == "--no-syntax"     ? request.settings.syntaxHighlighting
                                                         : request.settings.inlineDifferences;
            flag = false;
        } else {
            request.rest.push_back(argument);
        }
    }
    // Report switches without "--report" are an error. Each check runs only while error is empty,
    // so the first error found is the one printed.
    if (switches && !request.asked && request.error.empty())
        request.error = "the report options need --report OUT.html";
    if (request.asked && request.output.empty() && request.error.empty())
        request.error = "--report needs the path of the page to write";
    // Any error marks the request as asked, so the caller prints it and exits with 2 rather than
    // returning -1.
    if (!request.error.empty()) request.asked = true;
    return request;
}

// Why a side of a request the grammar did not settle as text cannot be reported, said on
// standard error.
void SayWhyNotText(const CCommandLine& line) {
    // Folders get their own message before any file is opened.
    if (line.kind == CCommandOptions::kFolder) {
        std::fputs("varnaloft: a report compares two text files, not folders\n", stderr);
        return;
    }
    for (int side = 0; side < line.pathCount && side < 2; ++side) {
        const std::string& path = line.paths[side];
        // The first side that cannot be opened is named with the system's reason. When both sides
        // open, the message below blames a NUL character.
        const UniqueFd fd = OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (!fd) {
            std::fprintf(stderr, "varnaloft: %s: %s\n", path.c_str(), SystemErrorText(errno).c_str());
            return;
        }
    }
    std::fputs("varnaloft: a report compares two text files; a file that holds NUL characters "
               "is binary\n",
               stderr);
}

// Opens the comparison and writes its report; the exit status.
int WriteReport(CVarnaloftApp& app, const ReportRequest& report, const CCommandLine& line) {
    // A slip of the order of the arguments must not replace a compared file with its report.
    for (int side = 0; side < 2; ++side) {
        // Checked before the comparison opens, so a report path that names either compared file
        // stops the run with status 2.
        if (IsSameFile(report.output, line.paths[side])) {
            std::fprintf(stderr, "varnaloft: %s: is one of the compared files; not written\n",
                         report.output.c_str());
            return 2;
        }
    }
    std::unique_ptr<CCompareParams> request =
        BuildRequest(line, app.TextOptions(), app.FolderOptions(), app.FolderOptionsEx());
    CConsoleDocumentHost host;
    // The manager sorts files into kinds with DetectFileKind, given as an int.
    CDocManagerEx manager(host, [](const std::string& path) {
        return static_cast<int>(DetectFileKind(path));
    });
    // Only the text comparison kind is registered, so a request opens as a text comparison or not
    // at all, which is what the static_cast below relies on.
    RegisterTextCompareKind(manager, host, app.TextOptions());
    auto* document = static_cast<CTextCompareDoc*>(manager.OpenComparison(*request));
    // An unknown result counts as a failure, with status 2, just like a document that did not
    // open.
    if (!document || document->GetResult() == kResultUnknown) {
        // A file the document could not load was named in its message; one that holds NUL
        // bytes leaves its side empty, which is said here.
        for (const auto& side : request->sides)
            if (document && DetectFileKind(side.path) == FileKind::Binary)
                std::fprintf(stderr, "varnaloft: %s: holds a NUL character\n", side.path.c_str());
        manager.CloseAllDocuments(/*ask=*/false);
        return 2;
    }
    // Dereferencing Editor() requires StartUp to have made the editor.
    CTextComparer comparer(app.TextOptions(), *app.Editor());
    comparer.Colors().LoadColors(app.Settings());
    comparer.Report().Settings() = report.settings;
    std::string error;
    const bool written = comparer.Report().GenerateToFile(report.output, ReportSourceOf(*document),
                                                          nullptr, &error);
    // The difference count is read before CloseAllDocuments ends the document. It alone decides
    // between statuses 1 and 0 once the page is written.
    const int differences = document->DifferenceCount();
    manager.CloseAllDocuments(/*ask=*/false);
    if (!written) {
        std::fprintf(stderr, "varnaloft: %s: %s\n", report.output.c_str(), error.c_str());
        return 2;
    }
    return differences > 0 ? 1 : 0;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& arguments) {
    const ReportRequest report = SplitArguments(arguments);
    // A return of -1 tells the caller this is not a report command.
    if (!report.asked) return -1;
    if (!report.error.empty()) {
        std::fprintf(stderr, "varnaloft: %s\n", report.error.c_str());
        return 2;
    }
    // The user's settings (default methods, colours) are read; a report changes none of them,
    // so nothing is written back.
    CVarnaloftApp app;
    if (!app.StartUp({report.rest[0]}, nullptr)) return 2;
    CCommandLine line;
    line.ParseArguments(report.rest, app.CommandLineDefaults());
    // Surplus paths and unknown options are only warned about; the run goes on.
    for (const auto& item : line.ignored)
        std::fprintf(stderr, "varnaloft: ignored %s \"%s\"\n",
                     item.kind == CCommandLine::Ignored::Kind::SurplusPath ? "surplus path"
                                                                           : "unknown option",
                     item.text.c_str());
    if (line.command != CCommandOptions::kCompare || line.pathCount < 2) {
        std::fputs("varnaloft: --report needs two text files to compare\n", stderr);
        return 2;
    }
    // Any other kind, such as folders or a side the grammar did not settle as text, is explained
    // by SayWhyNotText before exiting with 2.
    if (line.kind != CCommandOptions::kText) {
        SayWhyNotText(line);
        return 2;
    }
    return WriteReport(app, report, line);
}

}  // namespace vl
