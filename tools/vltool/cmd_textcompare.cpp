// vltool textcompare [--methods N] [--pattern RE] [--copy-all l2r|r2l] [--save-left FILE]
// [--save-right FILE] LEFT RIGHT: loads both files as the sides of a text comparison, compares
// them, and prints the aligned rows. Copying and saving run through the text comparison
// document's own commands, as the window runs them.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Command.h"
#include "framework/CommandIds.h"
#include "framework/ConsoleDocumentHost.h"
#include "framework/DocManagerEx.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "platform/CodePages.h"
#include "platform/SystemError.h"
#include "text/CompareResult.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextMethods.h"

namespace {

// Checks both operands load as text, then takes one of two paths. Without --copy-all, --save-left
// or --save-right, it runs a comparison context straight over the two loaded sides and prints the
// result. With any of them, it opens the pair as a text comparison document through a document
// manager and runs the copy and save commands on it through a command router before printing. Both
// paths print the state line and then the rows through PrintRows, and both exit 0 only for an
// identical result. Bad option values exit 2 before any file is read.
int Run(const vltool::Arguments& args);

// The argument reader accepts only the options listed here, and --help prints the details text as
// it stands. The operand bounds make the reader reject anything but exactly LEFT and RIGHT.
const vltool::Command kCommand{
    .name = "textcompare",
    .usage = "[--methods N] [--pattern RE] [--copy-all l2r|r2l] [--save-left FILE]\n"
             "       [--save-right FILE] LEFT RIGHT",
    .summary = "compare two text files and print their aligned rows",
    .details =
        "Prints the comparison's state (Identical, Similar, Different) on the first line, then\n"
        "one line per row with six tab-separated fields: the row (from 0), the left real line\n"
        "(from 1) or '-' for a ghost row, the same for the right, the row's flags (g ghost,\n"
        "c changed, t trivial, u unique; '-' for none), and the left and right texts without\n"
        "their line endings. A side with fewer rows prints '-' and an empty text there.\n"
        "With --copy-all, --save-left or --save-right the comparison is opened as the text\n"
        "comparison document and those run as its commands: \"Copy All from Left to Right\"\n"
        "(l2r) or from right to left (r2l), then \"Save Left As...\" and \"Save Right As...\" to\n"
        "FILE; the rows printed are those after the commands. Exit status 0 when the files\n"
        "are identical, 1 when they are not, 2 when a file cannot be loaded as text or saved,\n"
        "or the command line is wrong.\n",
    .options = {{"--methods", "N",
                 "methods word, decimal or 0x-hexadecimal (default 0x20000: ignore line endings)"},
                {"--pattern", "RE", "pattern of lines to ignore (with the 0x100000 method)"},
                {"--copy-all", "l2r|r2l", "copy every difference from left to right or back"},
                {"--save-left", "FILE", "save the left side to FILE"},
                {"--save-right", "FILE", "save the right side to FILE"}},
    .minOperands = 2,
    .maxOperands = 2,
    .run = Run,
};

bool ParseMethods(const std::string& text, uint32_t* methods) {
    char* end = nullptr;
    // strtoull sets errno only on failure, so it is cleared first to tell an overflow from an
    // earlier error.
    errno = 0;
    // Base 0 takes decimal, 0x-hexadecimal and also leading-0 octal; "0x20000" gives 131072, "010"
    // gives 8.
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    // strtoull accepts a minus sign and negates the value, so a leading '-' is refused outright.
    // *end rejects trailing characters such as "12x", errno catches a value past unsigned long
    // long, and the bound keeps it within 32 bits.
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
    // A binary load gets a fixed message in place of any loader text. Any other failure with no
    // text falls back to the system's text for a missing file.
    if (result == vl::LoadTextResult::Binary)
        error = "the file holds NUL bytes and is not compared as text";
    else if (error.empty())
        error = vl::SystemErrorText(ENOENT);
    std::fprintf(stderr, "vltool textcompare: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

// The buffer needs at most four letters plus the terminator, which the caller's 8 bytes cover.
// Letters come in the fixed order g, c, t, u, so changed and trivial prints "ct", and no flag
// prints "-".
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
    // A row at or past the side's LineCount is a row that side lacks, as on the shorter side of
    // PrintRows.
    if (row >= side.LineCount() || side.IsGhostRow(row)) return "-";
    // RealLineOfRow counts from 0, and the output counts real lines from 1.
    return std::to_string(side.RealLineOfRow(row) + 1);
}

void PrintRows(const vl::CTextCompareObject& left, const vl::CTextCompareObject& right) {
    // Rows run to the longer side, so the shorter side yields no record or an index past its count
    // for the remaining rows.
    const int rows = std::max(left.LineCount(), right.LineCount());
    for (int row = 0; row < rows; ++row) {
        const vl::CSyntaxTextLine* l = left.LineRecord(row);
        const vl::CSyntaxTextLine* r = right.LineRecord(row);
        char letters[8];
        // Both sides' flags are merged, so a row is marked ghost or changed when either side has
        // that flag. A missing record adds none.
        const uint32_t flags = (l ? l->Flags() : 0) | (r ? r->Flags() : 0);
        const std::string leftText = l ? std::string(l->Text()) : std::string();
        const std::string rightText = r ? std::string(r->Text()) : std::string();
        // Only the comparison flags reach the letters; any other line flags are masked off.
        std::printf("%d\t%s\t%s\t%s\t%s\t%s\n", row, RealLineField(left, row).c_str(),
                    RealLineField(right, row).c_str(),
                    FlagLetters(flags & vl::kLineCompareFlags, letters), leftText.c_str(),
                    rightText.c_str());
    }
}

// Opens the comparison as a document and runs the commands the options ask for; false when a
// command could not be carried out (its message went to standard error).
bool RunDocument(const vltool::Arguments& args, uint32_t methods, const std::string& pattern,
                 int* state) {
    vl::CConsoleDocumentHost host;
    vl::CTextCompareOptions options;
    vl::CDocManagerEx manager(host, [](const std::string& path) {
        return static_cast<int>(vl::DetectFileKind(path));
    });
    // The text comparison kind must be registered before OpenComparison, which the manager opens
    // with it.
    vl::RegisterTextCompareKind(manager, host, options);
    vl::CTextCompareParams request(methods);
    request.pattern = pattern;
    request.sides[0].path = args.operands[0];
    request.sides[1].path = args.operands[1];
    // A null document means the comparison could not be opened. Nothing is printed and the caller
    // exits 2.
    auto* document = static_cast<vl::CTextCompareDoc*>(manager.OpenComparison(request));
    if (!document) return false;
    vl::CCommandRouter commands({document});
    // A failed copy counts only while differences remain. When the command does nothing because
    // there is nothing to copy, the run goes on.
    if (const std::string* copy = args.Value("--copy-all")) {
        if (!commands.Execute(*copy == "l2r" ? vl::kCommandCopyAllToRight
                                             : vl::kCommandCopyAllToLeft) &&
            document->DifferenceCount() > 0)
            return false;
    }
    bool saved = true;
    const char* const saves[2] = {"--save-left", "--save-right"};
    for (int side = 0; side < 2; ++side) {
        if (const std::string* path = args.Value(saves[side])) {
            // The file name is queued on the host's save answers before the Save As command runs,
            // so the command takes it in place of a prompt.
            host.SaveAnswers().push_back(*path);
            // A save counts only if the command succeeded and the side's request now names FILE.
            // Folding in the earlier result makes one failure stick while the other save still
            // runs.
            saved = commands.Execute(side ? vl::kCommandSaveRightAs : vl::kCommandSaveLeftAs) &&
                    document->Request()->sides[side].path == *path && saved;
        }
    }
    // The state and rows are read after the commands, so they show the sides as copied and saved.
    std::printf("%s\n", vl::CompareResultText(document->Context().State()));
    PrintRows(document->SideObject(0), document->SideObject(1));
    *state = document->Context().State();
    manager.CloseAllDocuments(/*ask=*/false);
    return saved;
}

int Run(const vltool::Arguments& args) {
    uint32_t methods = vl::kDefaultTextMethods;
    if (const std::string* value = args.Value("--methods")) {
        if (!ParseMethods(*value, &methods))
            return vltool::UsageError(kCommand, "invalid methods word '" + *value + "'");
    }
    std::string pattern;
    if (const std::string* value = args.Value("--pattern")) pattern = *value;

    // The direction is checked here, before loading, so a wrong value exits 2 without reading
    // either file. RunDocument then treats anything but "l2r" as right to left.
    if (const std::string* copy = args.Value("--copy-all")) {
        if (*copy != "l2r" && *copy != "r2l")
            return vltool::UsageError(kCommand, "--copy-all takes l2r or r2l, not '" + *copy + "'");
    }
    vl::CTextCompareObject left, right;
    // The right file is not loaded when the left one fails, so only the first failing path is
    // reported.
    if (!LoadSide(left, args.operands[0]) || !LoadSide(right, args.operands[1])) return 2;
    // On this path the sides loaded above serve only as the load check; the document loads the
    // files itself.
    if (args.Has("--copy-all") || args.Has("--save-left") || args.Has("--save-right")) {
        int state = vl::kResultUnknown;
        if (!RunDocument(args, methods, pattern, &state)) return 2;
        return state == vl::kResultIdentical ? 0 : 1;
    }
    // The context holds pointers to left and right, which outlive it within Run.
    vl::CTextCompareContext context(&left, &right);
    context.SetMethods(methods, pattern);
    context.Run();
    std::printf("%s\n", vl::CompareResultText(context.State()));
    PrintRows(left, right);
    return context.State() == vl::kResultIdentical ? 0 : 1;
}

// Constructed during static initialization, this adds the command to the registry that main
// searches.
vltool::Registration reg{kCommand};

}  // namespace
