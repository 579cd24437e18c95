// vltool foldercompare [--method WORDS] [--option WORDS] [--filter ITEMS] LEFT RIGHT: compares
// two folder trees as a folder comparison does and prints a line per row.

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "Command.h"
#include "framework/OptionWords.h"
#include "textcompare/TextCompareOptions.h"
#include "folder/FilterText.h"
#include "folder/FolderCompareItem.h"
#include "platform/DirectoryEntry.h"
#include "platform/SystemError.h"
#include "platform/Utf8.h"

namespace {

using vl::CFolderCompareItem;
using vl::CFolderItem;

// Declared ahead because kCommand names it as its run function.
int Run(const vltool::Arguments& args);

const vltool::Command kCommand{
    .name = "foldercompare",
    .usage = "[--method WORDS] [--option WORDS] [--filter ITEMS] LEFT RIGHT",
    .summary = "compare two folder trees and print a line per row",
    .details =
        "Compares the whole trees of LEFT and RIGHT and prints one line per row that the\n"
        "filters leave in, folders before files: the name indented by its depth (a folder\n"
        "ends in '/'), then, separated by tabs, the result, the differences found (K kind,\n"
        "T time, S size, A attributes, V version, C CRC; '-' for none) and each side's size\n"
        "and modification time ('-' for a missing side). The last line counts the file rows.\n"
        "WORDS and ITEMS are the words of varnaloft's /method:, /option: and /filter:\n"
        "options, joined by '|'. Exit status 0 when the trees are identical, 1 when not,\n"
        "2 when a side cannot be read or for a wrong command line.\n",
    .options = {{"--method", "WORDS", "compare methods (default lmtime|size)"},
                {"--option", "WORDS", "folder options (default isfd)"},
                {"--filter", "ITEMS", "filter items; none by default"}},
    .minOperands = 2,
    .maxOperands = 2,
    .run = Run,
};

// Control bytes and bytes that are no UTF-8 are written as escapes, so that every row stays one
// line whatever its name holds.
std::string Printable(const std::string& name) {
    // ValidUtf8Prefix gives the length of the valid UTF-8 run starting at p. Inside that run,
    // backslashes are doubled, control bytes and DEL are escaped, and all other bytes are copied
    // as they are. The one byte where validity stops is escaped on its own, so the loop always
    // advances even when the valid run is empty. Example: "a", byte 0xFF, "b" prints as a\xFFb.
    std::string out;
    const char* p = name.data();
    const char* const end = p + name.size();
    while (p < end) {
        const size_t valid = vl::ValidUtf8Prefix(p, end);
        for (const char* q = p; q < p + valid; ++q) {
            const auto c = static_cast<unsigned char>(*q);
            if (c == '\\') {
                out += "\\\\";
            } else if (c < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", c);
                out += escape;
            } else {
                out += *q;
            }
        }
        p += valid;
        if (p < end) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(*p++));
            out += escape;
        }
    }
    return out;
}

// The letters always come in the order K T S A V C, and bits outside the table are ignored.
// Example: time and size bits give "TS".
std::string DifferenceLetters(uint32_t bits) {
    static constexpr struct {
        uint32_t bit;
        char letter;
    } kLetters[] = {{vl::kDiffKind, 'K'},       {vl::kDiffTime, 'T'},    {vl::kDiffSize, 'S'},
                    {vl::kDiffAttributes, 'A'}, {vl::kDiffVersion, 'V'}, {vl::kDiffCrc, 'C'}};
    std::string letters;
    for (const auto& entry : kLetters)
        if (bits & entry.bit) letters += entry.letter;
    return letters.empty() ? "-" : letters;
}

// Always returns two tab-separated fields, size and time. A missing side gives "-" in both fields.
// A side that no longer exists gives "gone". A folder has no size and shows "-".
std::string SideText(const CFolderItem* item) {
    if (!item) return "-\t-";
    if (!item->Exists()) return "gone\t-";
    const std::string size = item->IsFolder() ? "-" : std::to_string(item->GetSize());
    return size + "\t" + item->GetModifiedTimeText();
}

struct Counts {
    size_t identical = 0, different = 0, leftOnly = 0, rightOnly = 0, error = 0;
};

// The one-sided checks come first, so a row with only one side counts as left only or right only
// even if it is also an error. Rows with the same path on both sides count as identical.
void CountFileRow(const CFolderCompareItem& row, Counts& counts) {
    if (!row.HasSide(1)) {
        ++counts.leftOnly;
    } else if (!row.HasSide(0)) {
        ++counts.rightOnly;
    } else if (row.IsError()) {
        ++counts.error;
    } else if (row.IsIdentical() || row.IsSamePath()) {
        ++counts.identical;
    } else {
        ++counts.different;
    }
}

// Walks the tree depth first, indenting two spaces per level. An excluded row is skipped together
// with its whole subtree. Only file rows are counted.
void PrintRows(const CFolderCompareItem& folder, int depth, Counts& counts) {
    if (!folder.GetChildren()) return;
    for (const auto& child : *folder.GetChildren()) {
        if (child->IsRowExcluded()) continue;
        const std::string name = Printable(child->GetRowName()) + (child->IsFolder() ? "/" : "");
        std::printf("%s%s\t%s\t%s\t%s\t%s\n", std::string(2 * depth, ' ').c_str(), name.c_str(),
                    vl::CompareResultText(child->GetCode()),
                    DifferenceLetters(child->diffBits).c_str(), SideText(child->GetSide(0)).c_str(),
                    SideText(child->GetSide(1)).c_str());
        if (child->IsFolder())
            PrintRows(*child, depth + 1, counts);
        else
            CountFileRow(*child, counts);
    }
}

// Why the top folder of a side cannot be compared; empty when it can.
std::string WhyUnreadable(const std::string& path) {
    // Links are followed. A path that is not a directory is reported with the ENOTDIR text. The
    // listing callback ignores every entry; the call only tests whether the folder can be listed.
    vl::FileStatus status;
    int error = 0;
    if (!vl::GetFileStatus(path, status, /*followLinks=*/true, &error))
        return vl::SystemErrorText(error);
    if (!status.IsDirectory()) return vl::SystemErrorText(ENOTDIR);
    if (!vl::ForEachDirectoryEntry(
            path, [](vl::DirectoryEntry&) { return false; }, &error))
        return vl::SystemErrorText(error);
    return {};
}

// Returns false only when --method names no known method, which the caller turns into a usage
// error. --option words are not checked. Filter items are applied after SetDefaults, so they
// change the defaults instead of replacing them.
bool ReadRequest(const vltool::Arguments& args, vl::CFolderCompareRequest& request) {
    if (const std::string* methods = args.Value("--method")) {
        request.methods = vl::ParseOptionWords(vl::FolderMethodWords(), *methods);
        if (request.methods == 0) return false;
    }
    if (const std::string* options = args.Value("--option"))
        request.options = vl::ParseOptionWords(vl::FolderOptionWords(), *options);
    request.filters.SetDefaults();
    if (const std::string* filter = args.Value("--filter"))
        vl::ApplyCommandLineFilterItems(request.filters, *filter);
    // Text contents compare under the program's text defaults.
    const vl::CTextCompareOptions text;
    request.text = vl::TextCompareSettingsFromMethods(text.defaultMethods, text.defaultRegExp,
                                                      vl::CTextCompareSettings().tabSize);
    return true;
}

int Run(const vltool::Arguments& args) {
    vl::CFolderCompareRequest request;
    if (!ReadRequest(args, request))
        return vltool::UsageError(kCommand, "--method names no compare method");
    const std::string& left = args.operands[0];
    const std::string& right = args.operands[1];
    // Both sides are checked before any comparison starts, so an unreadable side gives status 2
    // and no rows are printed.
    for (const std::string* side : {&left, &right}) {
        const std::string reason = WhyUnreadable(*side);
        if (!reason.empty()) {
            std::fprintf(stderr, "vltool foldercompare: cannot read \"%s\": %s\n", side->c_str(),
                         reason.c_str());
            return 2;
        }
    }
    const auto root = CFolderCompareItem::MakeRoot(left, right);
    root->CompareChildren(request, /*recurse=*/2, /*reread=*/true, /*force=*/true,
                          /*progress=*/nullptr, /*stop=*/nullptr);
    Counts counts;
    PrintRows(*root, 0, counts);
    std::printf("files: %zu identical, %zu different, %zu left only, %zu right only, %zu error\n",
                counts.identical, counts.different, counts.leftOnly, counts.rightOnly,
                counts.error);
    // The exit status depends on the root alone: it is 0 when the trees are identical or both
    // sides name the same path.
    return root->IsIdentical() || root->IsSamePath() ? 0 : 1;
}

vltool::Registration reg{kCommand};

}  // namespace
