/*
 * Builds a command line from a request and compares requests. The line is the program word, then
 * the compare option, then each non-empty side path kept from being read as an option and
 * shell-quoted, then the read-only list, then the kind's own options.
 */
#include "framework/CompareParams.h"

#include "framework/OptionWords.h"
#include "framework/ShellScript.h"

#include <utility>

namespace vl {

namespace {

// A path the program's own command line would take for an option gets a form it reads as a path:
// "-x" becomes "./-x", and "/c" becomes "//c".
std::string PathArgument(const std::string& path) {
    std::string option;
    // A path that does not parse as an option is passed through unchanged.
    if (!SplitCommandLineOption(path, &option)) return path;
    return path[0] == '/' ? "/" + path : "./" + path;
}

std::string ProgramArgument(bool fullPath, const std::string& installDir) {
    if (!fullPath) return "varnaloft";
    std::string program = installDir;
    // Ensures one separator: "/opt/vl" and "/opt/vl/" both give "/opt/vl/varnaloft".
    if (program.empty() || program.back() != '/') program += '/';
    return ShellQuote(program + "varnaloft");
}

}  // namespace

CCompareParams::~CCompareParams() = default;

void CCompareParams::SwapSides() {
    std::swap(sides[0], sides[1]);
}

bool CCompareParams::IsSameRequest(const CCompareParams& other) const {
    // kind is compared first, so SameOptions is only reached with a request of the same kind.
    return kind == other.kind && SameOptions(other) &&
           IsSamePath(sides[0].path, other.sides[0].path) &&
           IsSamePath(sides[1].path, other.sides[1].path);
}

std::string CCompareParams::BuildCommandLine(bool fullPath, bool abbreviated,
                                             const std::string& installDir) const {
    std::string line = ProgramArgument(fullPath, installDir);
    line += abbreviated ? " -c" : " -compare";
    for (const CompareSide& side : sides)
        if (!side.path.empty()) line += " " + ShellQuote(PathArgument(side.path));
    std::string readOnly;
    if (sides[0].readOnly) readOnly = "1";
    // Left only gives "1", right only "2", both "1|2".
    if (sides[1].readOnly) readOnly += readOnly.empty() ? "2" : "|2";
    AppendQuotedOption(line, "ro", "readonly", readOnly, abbreviated);
    AppendKindOptions(line, abbreviated);
    return line;
}

}  // namespace vl
