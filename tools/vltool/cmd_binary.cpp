// vltool bincompare [--ranges] LEFT RIGHT: compares two files byte by byte with the binary
// comparison engine and prints the state, and with --ranges the runs of differing positions.
// vltool hexedit FILE [--overwrite OFF:HEX] [--insert OFF:HEX] [--delete OFF:LEN]... [--backup]
// [--save [OUT]]: applies edits to FILE through the byte buffer and saves it.

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "binary/BinaryCompareContext.h"
#include "binary/BinaryCompareObject.h"
#include "binary/BinaryCompareThread.h"
#include "binary/HexEditContext.h"
#include "text/CompareResult.h"

namespace {

// The ranges are collected a stretch at a time, so that files of any size and any number of
// differences are listed in little memory.
constexpr int64_t kRangeWindow = 64 << 20;

// Declared ahead because the two Command records below name them as their run functions before
// they are defined.
int BinCompare(const vltool::Arguments& args);
int HexEdit(const vltool::Arguments& args);

// Takes exactly two operands and only the --ranges flag; the Registration near the end of the file
// adds it to the subcommands.
const vltool::Command kBinCompare{
    .name = "bincompare",
    .usage = "[--ranges] LEFT RIGHT",
    .summary = "compare two files byte by byte and print the state and the differing runs",
    .details =
        "Compares position by position on the comparison's worker thread and prints the\n"
        "state (Identical or Different). With --ranges, also one line per maximal run of\n"
        "positions of one kind other than equal: OFFSET LENGTH KIND in decimal, offsets from 0;\n"
        "KIND 2 the bytes differ, 4 only LEFT holds the position, 8 only RIGHT. The lengths of\n"
        "kind 2 add up to the number of lines `cmp -l` prints. Exit status 0 identical,\n"
        "1 different, 2 trouble (a file that cannot be read, a wrong command line).\n",
    .options = {{"--ranges", nullptr, "print the runs of differing positions"}},
    .minOperands = 2,
    .maxOperands = 2,
    .run = BinCompare,
};

// The second operand is OUT, which HexEdit accepts only together with --save. --overwrite,
// --insert and --delete may be repeated: ReadEdits walks every given option in order, whereas
// Value would return only the last one.
const vltool::Command kHexEdit{
    .name = "hexedit",
    .usage = "FILE [--overwrite OFF:HEX] [--insert OFF:HEX] [--delete OFF:LEN]... [--backup] "
             "[--save [OUT]]",
    .summary = "edit a file through the byte buffer and save it",
    .details =
        "Applies the edits in the order given, each to the contents the ones before left;\n"
        "OFF and LEN are decimal (or hexadecimal after 0x), HEX is pairs of hexadecimal\n"
        "digits. Prints the length and the number of change records, then with --save writes\n"
        "FILE (or OUT) as the hex editor saves: in place when only bytes inside the file were\n"
        "overwritten, else through a \"~HE\" temporary file beside it; --backup keeps the\n"
        "previous file as \".bak\". Exit status 0 done, 1 the file could not be opened, edited\n"
        "or saved, 2 a wrong command line.\n",
    .options = {{"--overwrite", "OFF:HEX", "replace bytes from OFF (may run past the end)"},
                {"--insert", "OFF:HEX", "insert bytes at OFF"},
                {"--delete", "OFF:LEN", "remove LEN bytes from OFF"},
                {"--backup", nullptr, "keep the previous file as FILE.bak when saving"},
                {"--save", nullptr, "save FILE, or OUT when given"}},
    .minOperands = 1,
    .maxOperands = 2,
    .run = HexEdit,
};

// A message of the byte buffer, whose line breaks suit a message box, on one line.
void PrintMessage(const std::string& message) {
    // Each run of consecutive newlines becomes a single space, so "a\n\nb" prints as "a b". A run
    // at the very end makes find_first_not_of return npos, and replace then cuts its count at the
    // end of the string, so "a\n" becomes "a ".
    std::string line = message;
    for (size_t at; (at = line.find('\n')) != std::string::npos;)
        line.replace(at, line.find_first_not_of('\n', at) - at, " ");
    std::fprintf(stderr, "vltool: %s\n", line.c_str());
}

// Used for the hexedit buffer and for both bincompare sides, which are passed here as well. On
// failure it prints the buffer's last message and leaves the exit status to the caller: 2 in
// bincompare, 1 in hexedit.
bool Load(vl::CHexEditContext& side, const std::string& path) {
    if (side.Load(path)) return true;
    PrintMessage(side.LastMessage());
    return false;
}

// Asks the context for ranges one window of kRangeWindow positions at a time, up to `end`.
// `pending` holds the run being built, and kind 0 means there is none yet. Example: a kind 2 run
// from 67108860 to 67108870 arrives as [67108860, 67108864) and then [67108864, 67108870); the two
// are joined and printed once as "67108860 10 2".
void PrintRanges(const vl::CBinaryCompareContext& context, int64_t end) {
    std::vector<vl::BinaryDiffRange> ranges;
    vl::BinaryDiffRange pending{0, 0, 0};
    for (int64_t from = 0; from < end; from += kRangeWindow) {
        context.CollectRanges(ranges, from, std::min(end, from + kRangeWindow));
        for (const vl::BinaryDiffRange& range : ranges) {
            // A run cut by the end of a stretch goes on in the next one.
            if (range.kind == pending.kind && range.start == pending.end) {
                pending.end = range.end;
                continue;
            }
            // A range that does not continue the pending run finishes it. The initial kind 0
            // placeholder is never printed.
            if (pending.kind != 0)
                std::printf("%" PRId64 " %" PRId64 " %d\n", pending.start,
                            pending.end - pending.start, pending.kind);
            pending = range;
        }
    }
    // The last run is still pending after the final window, so it is printed here.
    if (pending.kind != 0)
        std::printf("%" PRId64 " %" PRId64 " %d\n", pending.start, pending.end - pending.start,
                    pending.kind);
}

// Both sides share one context and are loaded before SetSides. A load failure returns 2 before any
// comparison starts.
int BinCompare(const vltool::Arguments& args) {
    vl::CBinaryCompareContext context;
    vl::CBinaryCompareObject left(&context), right(&context);
    if (!Load(left, args.operands[0]) || !Load(right, args.operands[1])) return 2;
    context.SetSides(&left, &right);
    {
        // The block limits the worker's lifetime, so the worker object is gone before the state is
        // read below.
        vl::CBinaryCompareThread worker(context);
        // The state is set to comparing before the worker starts. WaitIdle then blocks until the
        // worker is idle again.
        context.SetState(vl::kBinaryStateComparing);
        worker.Start({});
        worker.WaitIdle();
    }
    const int state = context.GetState();
    // Any state other than the two final ones means the comparison did not finish, and this is
    // reported as an unreadable file with status 2.
    if (state != vl::kBinaryStateIdentical && state != vl::kBinaryStateDifferent) {
        std::fprintf(stderr, "vltool: %s or %s could not be read whole\n",
                     args.operands[0].c_str(), args.operands[1].c_str());
        return 2;
    }
    std::printf("%s\n", vl::CompareResultText(state));
    // The longer of the two lengths is used, so positions held by only one side (kinds 4 and 8)
    // are listed too.
    if (args.Has("--ranges")) PrintRanges(context, std::max(left.GetLength(), right.GetLength()));
    return state == vl::kBinaryStateIdentical ? 0 : 1;
}

// Base 16 applies only when "0x" or "0X" is followed by at least one more character. "0x" on its
// own is read as decimal, where stoll stops after "0", so it is refused. stoll throws on text
// without digits or out of range, which gives false. Trailing text and negative values are refused
// as well. Example: "0x1F" gives 31 and "12a" gives false.
bool ParseNumber(const std::string& text, int64_t* value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return false;
    size_t used = 0;
    try {
        *value = std::stoll(digits, &used, hex ? 16 : 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == digits.size() && *value >= 0;
}

// An odd number of digits is refused. Each pair is parsed as "0x" plus the pair, so "0aFF" gives
// the bytes 0x0A and 0xFF. Empty text succeeds with no bytes.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>* bytes) {
    if (text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        int64_t value = 0;
        if (!ParseNumber("0x" + text.substr(i, 2), &value)) return false;
        bytes->push_back(static_cast<uint8_t>(value));
    }
    return true;
}

// `kind` is one of the vl::kHex constants. `count` is LEN for a delete and the number of bytes
// otherwise. `bytes` stays empty for a delete.
struct Edit {
    uint32_t kind;
    int64_t offset;
    int64_t count;
    std::vector<uint8_t> bytes;
};

// The edits in the order given; an empty text when they are sound, else what is wrong.
std::string ReadEdits(const vltool::Arguments& args, std::vector<Edit>* edits) {
    // Options other than the three edit options are skipped. Edits keep the command-line order
    // because that order decides the result.
    for (const auto& [name, value] : args.options) {
        uint32_t kind = 0;
        if (name == "--overwrite") kind = vl::kHexOverwrite;
        else if (name == "--insert") kind = vl::kHexInsert;
        else if (name == "--delete") kind = vl::kHexDelete;
        else continue;
        // The text is split at the first colon: the offset comes before it, and LEN or the hex
        // bytes come after it. "10:" for an insert gives no bytes and a count of 0, which is
        // accepted.
        const size_t colon = value.find(':');
        Edit edit{kind, 0, 0, {}};
        const bool sound =
            colon != std::string::npos && ParseNumber(value.substr(0, colon), &edit.offset) &&
            (kind == vl::kHexDelete ? ParseNumber(value.substr(colon + 1), &edit.count)
                                    : ParseHexBytes(value.substr(colon + 1), &edit.bytes));
        if (!sound) return "cannot read '" + value + "' of " + name;
        if (kind != vl::kHexDelete) edit.count = static_cast<int64_t>(edit.bytes.size());
        edits->push_back(std::move(edit));
    }
    return {};
}

int HexEdit(const vltool::Arguments& args) {
    std::vector<Edit> edits;
    // Edits are checked before the file is loaded, so a malformed edit is a usage error (status 2)
    // and the file is never opened.
    if (std::string wrong = ReadEdits(args, &edits); !wrong.empty())
        return vltool::UsageError(kHexEdit, wrong);
    if (args.operands.size() == 2 && !args.Has("--save"))
        return vltool::UsageError(kHexEdit, "OUT is given only with --save");
    vl::CHexEditContext context;
    if (!Load(context, args.operands[0])) return 1;
    // A read-only file fails only when there are edits. Without edits, the run goes on to print
    // the length and, with --save, to attempt the save.
    if (context.IsReadOnly()) {
        PrintMessage(context.LastMessage());
        if (!edits.empty()) return 1;
    }
    for (const Edit& edit : edits) {
        // Offsets are checked against the current length, which already reflects the earlier
        // edits; an offset equal to the length is allowed. Example: in a 100-byte file, "--delete
        // 90:10" followed by "--insert 95:00" fails because the length is by then 90. Nothing is
        // saved in that case.
        if (edit.offset > context.GetLength()) {
            std::fprintf(stderr, "vltool: offset %" PRId64 " is past the end (%" PRId64 ")\n",
                         edit.offset, context.GetLength());
            return 1;
        }
        context.ApplyChange(edit.kind, edit.offset, edit.count, edit.bytes.data(), 0, nullptr);
    }
    std::printf("length %" PRId64 ", %zu change records\n", context.GetLength(),
                context.Changes().size());
    if (!args.Has("--save")) return 0;
    const std::string& target = args.operands.size() == 2 ? args.operands[1] : args.operands[0];
    // This value only chooses the wording of the report line. It is true when --backup is not
    // given, the buffer reports that it can write in place, and the target is FILE itself.
    const bool inPlace = !args.Has("--backup") && context.CanWriteInPlace() && target == args.operands[0];
    context.SetBackup(args.Has("--backup"));
    if (!context.SaveTo(target)) {
        PrintMessage(context.LastMessage());
        return 1;
    }
    std::printf("saved %s%s\n", target.c_str(), inPlace ? " in place" : "");
    return 0;
}

// These namespace-scope objects register both commands during static initialization.
vltool::Registration g_bincompare{kBinCompare};
vltool::Registration g_hexedit{kHexEdit};

}  // namespace
