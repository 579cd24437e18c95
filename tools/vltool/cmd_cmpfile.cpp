// vltool cmpfile [--write OUT] FILE: reads a comparison file and prints every request with its
// command lines, or writes the requests to OUT in the current format.

#include <sys/stat.h>
#include <tinyxml2.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "Command.h"
#include "app/BinaryCompareParams.h"
#include "app/ComparisonFile.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "folder/FilterText.h"
#include "platform/SystemError.h"

namespace {

using vl::CCompareParams;

// Declared ahead because kCommand names it as its run function.
int Run(const vltool::Arguments& args);

const vltool::Command kCommand{
    .name = "cmpfile",
    .usage = "[--write OUT] FILE",
    .summary = "read a comparison file and print it, or rewrite it",
    .details =
        "Prints every request of FILE with its long and abbreviated command lines. Exit\n"
        "status 0 when the file was read (and written), 1 when not, 2 for a wrong command\n"
        "line.\n",
    .options = {{"--write", "OUT", "write the requests to OUT in the current format instead"}},
    .minOperands = 1,
    .maxOperands = 1,
    .run = Run,
};

// Any kind value outside the three known ones prints as "unknown" and does not fail.
const char* KindName(int32_t kind) {
    switch (kind) {
        case CCompareParams::kText:
            return "text";
        case CCompareParams::kBinary:
            return "binary";
        case CCompareParams::kFolder:
            return "folder";
        default:
            return "unknown";
    }
}

void PrintNameFilter(const char* part, const vl::CNameFilter& filter) {
    std::printf("  %s include: \"%s\"\n", part, filter.include.c_str());
    std::printf("  %s exclude: \"%s\"\n", part, filter.exclude.c_str());
    // The match-case flag prints as 0 or 1.
    std::printf("  %s match case: %d\n", part, filter.matchCase);
}

// Files get name, time, size, attribute and type filters. Folders get only name and attribute
// filters.
void PrintFilters(const vl::CFileFiltersEx& filters) {
    const vl::CFileFilters& file = filters.file;
    PrintNameFilter("file", file);
    std::printf("  file time: from \"%s\" to \"%s\"\n", vl::FormatFilterDate(file.timeFrom).c_str(),
                vl::FormatFilterDate(file.timeTo).c_str());
    std::printf("  file size: min %" PRIu64 " max %" PRIu64 "\n", file.sizeMin, file.sizeMax);
    std::printf("  file attributes excluded: \"%s\"\n",
                vl::FormatAttributeLetters(file.attributeExclude).c_str());
    std::printf("  file types excluded: \"%s\"\n", vl::FormatTypeWords(file.typeExclude).c_str());
    PrintNameFilter("folder", filters.folder);
    std::printf("  folder attributes excluded: \"%s\"\n",
                vl::FormatAttributeLetters(filters.folder.attributeExclude).c_str());
}

// `number` counts from 1, as passed by the caller. Each downcast below is chosen only by `kind`,
// so it relies on `kind` matching the request's actual class.
void PrintRequest(size_t number, const CCompareParams& request) {
    std::printf("comparison %zu: %s\n", number, KindName(request.kind));
    for (int side = 0; side < 2; ++side) {
        std::printf("  %s: \"%s\"%s\n", side == 0 ? "left" : "right",
                    request.sides[side].path.c_str(),
                    request.sides[side].readOnly ? " (read-only)" : "");
    }
    if (request.kind == CCompareParams::kText) {
        const auto& text = static_cast<const vl::CTextCompareParams&>(request);
        std::printf("  options: 0x%08" PRIx32 "\n", text.options);
        std::printf("  pattern: \"%s\"\n", text.pattern.c_str());
    } else if (request.kind == CCompareParams::kBinary) {
        std::printf("  extra: 0x%08" PRIx32 "\n",
                    static_cast<const vl::CBinaryCompareParams&>(request).extra);
    } else if (request.kind == CCompareParams::kFolder) {
        const auto& folder = static_cast<const vl::CFolderCompareParams&>(request);
        std::printf("  method: 0x%08" PRIx32 "\n", folder.method);
        std::printf("  options: 0x%08" PRIx32 "\n", folder.options);
        PrintFilters(folder);
    }
    // The two command lines differ only in the second argument of BuildCommandLine.
    std::printf("  long: %s\n", request.BuildCommandLine(false, false, "").c_str());
    std::printf("  abbreviated: %s\n", request.BuildCommandLine(false, true, "").c_str());
}

// Why Read refused the file, in words a user can act on.
std::string WhyUnreadable(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return std::strerror(errno);
    tinyxml2::XMLDocument document;
    // The stream is closed straight after parsing, before the result is examined, so it is closed
    // on every path.
    const tinyxml2::XMLError result = document.LoadFile(stream);
    std::fclose(stream);
    if (result != tinyxml2::XML_SUCCESS)
        return std::string("not well-formed XML (") + document.ErrorStr() + ")";
    return "not a comparison file of a known version (root \"Comparisons\" with Version 1.0.1, "
           "1.0.2 or 1.0.3, or \"Harlowbend\" or \"Varnaloft\" with Format 1.0)";
}

// Always returns exit status 1.
int CannotRead(const std::string& path) {
    const std::string reason = WhyUnreadable(path);
    std::fprintf(stderr, "vltool cmpfile: cannot read \"%s\": %s\n", path.c_str(), reason.c_str());
    return 1;
}

int Run(const vltool::Arguments& args) {
    const std::string& input = args.operands[0];
    const std::string* write = args.Value("--write");
    const std::string output = write ? *write : std::string();
    // "--write=" gives an empty value and is a usage error. Without --write, `output` is empty,
    // and that selects printing below.
    if (write && output.empty()) return vltool::UsageError(kCommand, "--write needs a file name");
    const vl::CComparisonFile file;
    vl::CComparisonFile::Requests requests;
    std::vector<std::string> refused;
    const bool read = file.Read(input, requests, &refused);
    // When Read fails and leaves messages, the last one is the reason shown. When it leaves none,
    // the cause is rebuilt by CannotRead.
    if (!read && !refused.empty()) {
        std::fprintf(stderr, "vltool cmpfile: cannot read \"%s\": %s\n", input.c_str(),
                     refused.back().c_str());
        return 1;
    }
    if (!read) return CannotRead(input);
    // After a successful read, any refused lines are only warnings on stderr; the status stays 0.
    for (const std::string& line : refused)
        std::fprintf(stderr, "vltool cmpfile: \"%s\": %s\n", input.c_str(), line.c_str());
    if (output.empty()) {
        for (size_t i = 0; i < requests.size(); ++i)
            PrintRequest(i + 1, *requests[i]);
        if (requests.empty()) std::printf("no comparisons\n");
        return 0;
    }
    if (!file.Write(output, requests)) {
        // The reason is taken from errno as Write left it.
        const std::string reason = vl::SystemErrorText(errno);
        std::fprintf(stderr, "vltool cmpfile: cannot write \"%s\": %s\n", output.c_str(),
                     reason.c_str());
        return 1;
    }
    std::printf("wrote %zu comparison(s) to %s\n", requests.size(), output.c_str());
    return 0;
}

vltool::Registration reg{kCommand};

}  // namespace
