// vltool textcompare [--methods N] [--pattern RE] LEFT RIGHT: loads both files as the sides of a
// text comparison, compares them, and prints the aligned rows.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Command.h"
#include "platform/CodePages.h"
#include "platform/SystemError.h"
#include "text/CompareResult.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextMethods.h"

namespace {

int Run(const vltool::Arguments& args);

const vltool::Command kCommand{
    .name = "textcompare",
    .usage = "[--methods N] [--pattern RE] LEFT RIGHT",
    .summary = "compare two text files and print their aligned rows",
    .details =
        "Prints the comparison's state (Identical, Similar, Different) on the first line, then\n"
        "one line per row with six tab-separated fields: the row (from 0), the left real line\n"
        "(from 1) or '-' for a ghost row, the same for the right, the row's flags (g ghost,\n"
        "c changed, t trivial, u unique; '-' for none), and the left and right texts without\n"
        "their line endings. A side with fewer rows prints '-' and an empty text there.\n"
        "Exit status 0 when the files are identical, 1 when they are not, 2 when a file cannot\n"
        "be loaded as text or the command line is wrong.\n",
    .options = {{"--methods", "N",
                 "methods word, decimal or 0x-hexadecimal (default 0x20000: ignore line endings)"},
                {"--pattern", "RE", "pattern of lines to ignore (with the 0x100000 method)"}},
    .minOperands = 2,
    .maxOperands = 2,
    .run = Run,
};

bool ParseMethods(const std::string& text, uint32_t* methods) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || errno != 0 || value > 0xFFFFFFFFull || text[0] == '-')
        return false;
    *methods = static_cast<uint32_t>(value);
    return true;
}

// Loads a side; false with a message on standard error when it holds no text to compare.
bool LoadSide(vl::CTextCompareObject& side, const std::string& path) {
    bool lost = false;
    std::string error;
    const vl::LoadTextResult result =
        side.LoadText(path, &lost, vl::LineEndingStyle::Unspecified, vl::DefaultCodePage(), &error);
    if (vl::LoadedAsText(result)) return true;
    if (result == vl::LoadTextResult::Binary)
        error = "the file holds NUL bytes and is not compared as text";
    else if (error.empty())
        error = vl::SystemErrorText(ENOENT);
    std::fprintf(stderr, "vltool textcompare: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

const char* FlagLetters(uint32_t flags, char* buffer) {
    char* out = buffer;
    if (flags & vl::kLineGhost) *out++ = 'g';
    if (flags & vl::kLineChanged) *out++ = 'c';
    if (flags & vl::kLineTrivial) *out++ = 't';
    if (flags & vl::kLineUnique) *out++ = 'u';
    if (out == buffer) *out++ = '-';
    *out = '\0';
    return buffer;
}

// The row's real line from 1, or "-" for a ghost row or a row the side does not have.
std::string RealLineField(const vl::CTextCompareObject& side, int row) {
    if (row >= side.LineCount() || side.IsGhostRow(row)) return "-";
    return std::to_string(side.RealLineOfRow(row) + 1);
}

void PrintRows(const vl::CTextCompareObject& left, const vl::CTextCompareObject& right) {
    const int rows = std::max(left.LineCount(), right.LineCount());
    for (int row = 0; row < rows; ++row) {
        const vl::CSyntaxTextLine* l = left.LineRecord(row);
        const vl::CSyntaxTextLine* r = right.LineRecord(row);
        char letters[8];
        const uint32_t flags = (l ? l->Flags() : 0) | (r ? r->Flags() : 0);
        const std::string leftText = l ? std::string(l->Text()) : std::string();
        const std::string rightText = r ? std::string(r->Text()) : std::string();
        std::printf("%d\t%s\t%s\t%s\t%s\t%s\n", row, RealLineField(left, row).c_str(),
                    RealLineField(right, row).c_str(),
                    FlagLetters(flags & vl::kLineCompareFlags, letters), leftText.c_str(),
                    rightText.c_str());
    }
}

int Run(const vltool::Arguments& args) {
    uint32_t methods = vl::kDefaultTextMethods;
    if (const std::string* value = args.Value("--methods")) {
        if (!ParseMethods(*value, &methods))
            return vltool::UsageError(kCommand, "invalid methods word '" + *value + "'");
    }
    std::string pattern;
    if (const std::string* value = args.Value("--pattern")) pattern = *value;

    vl::CTextCompareObject left, right;
    if (!LoadSide(left, args.operands[0]) || !LoadSide(right, args.operands[1])) return 2;
    vl::CTextCompareContext context(&left, &right);
    context.SetMethods(methods, pattern);
    context.Run();
    std::printf("%s\n", vl::CompareResultText(context.State()));
    PrintRows(left, right);
    return context.State() == vl::kResultIdentical ? 0 : 1;
}

vltool::Registration reg{kCommand};

}  // namespace
