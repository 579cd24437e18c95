// vltool codepages: the code pages offered for text files, with their iconv names.
// vltool readtext FILE [CODEPAGE]: each line as the reader delivers it, then the statistics.

#include "Command.h"

#include "platform/CodePages.h"
#include "text/TextFunctions.h"
#include "text/UniMemFile.h"

#include <cstdio>
#include <string>

namespace {

// Prints one tab-separated line per code page: its number, iconv name and name. The default code
// page gets a "* " prefix.
int ListCodePagesCommand(const vltool::Arguments&) {
    for (const vl::CodePageInfo& info : vl::ListCodePages())
        std::printf("%s%d\t%s\t%s\n", info.number == vl::DefaultCodePage() ? "* " : "", info.number,
                    vl::CodePageCharset(info.number).c_str(),
                    vl::GetCodePageName(info.number).c_str());
    return 0;
}

// Control characters and bytes above 0x7E as \xHH, so that every byte of a line can be seen.
std::string Escaped(const std::string& text) {
    // A backslash is doubled so that a literal "\x41" in the text cannot be mistaken for an
    // escape. Example: a tab prints as \x09 and the byte 0xE9 as \xE9.
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// The default case covers the code page kind and any other value.
const char* KindName(vl::EncodingKind kind) {
    switch (kind) {
        case vl::EncodingKind::Uni16Le:
            return "UNI16_LE";
        case vl::EncodingKind::Uni16Be:
            return "UNI16_BE";
        case vl::EncodingKind::Utf8:
            return "UTF-8";
        default:
            return "code page";
    }
}

// Declared ahead because kReadText names it as its run function.
int ReadTextCommand(const vltool::Arguments& args);

const vltool::Command kReadText{
    .name = "readtext",
    .usage = "FILE [CODEPAGE]",
    .summary = "read a text file line by line",
    .details =
        "Prints each line with its line ending as the reader delivers it, then the encoding\n"
        "kind, the line-ending counts and the NUL and loss counts. CODEPAGE applies to a\n"
        "file without signature. Exit status 0 when the file was read, 1 when not, 2 for a\n"
        "wrong command line.\n",
    .minOperands = 1,
    .maxOperands = 2,
    .run = ReadTextCommand,
};

int ReadTextCommand(const vltool::Arguments& args) {
    const std::string& path = args.operands[0];
    int codePage = 0;
    // CODEPAGE is checked before the file is opened, so an unknown one is a usage error (status 2)
    // without touching the file.
    if (args.operands.size() == 2 && !vltool::ParseCodePage(args.operands[1], &codePage)) {
        return vltool::UsageError(
            kReadText, "unknown code page '" + args.operands[1] + "' (see vltool codepages)");
    }
    vl::UniMemFile file;
    if (!file.OpenRead(path)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), file.GetLastFileError().Text().c_str());
        return 1;
    }
    // The code page is set only when no signature was found and CODEPAGE was given, so a signature
    // always takes precedence over CODEPAGE.
    if (!file.DetectSignature() && args.operands.size() == 2) file.SetCodePageNumber(codePage);
    std::string text, ending;
    int64_t index = 0;
    // Lines are numbered from 0. A line with no ending, such as a last line without a break, shows
    // "-".
    while (file.ReadLine(text, ending)) {
        const std::string name(vl::LineEndingName(ending));
        std::printf("%lld\t%s\t%s\n", static_cast<long long>(index++), Escaped(text).c_str(),
                    name.empty() ? "-" : name.c_str());
    }
    const vl::TextStatistics& s = file.GetStatistics();
    std::printf("kind %s, code page %d\n", KindName(file.GetEncodingKind()),
                file.GetCodePageNumber());
    // The style printed is the one decided from the three counts, with "(mixed)" added when the
    // counts say the endings are mixed.
    std::printf(
        "CR %lld, LF %lld, CRLF %lld, style %s%s\n", static_cast<long long>(s.crCount),
        static_cast<long long>(s.lfCount), static_cast<long long>(s.crlfCount),
        std::string(vl::LineEndingName(vl::LineEndingText(vl::DecideLineEndingStyle(s)))).c_str(),
        vl::HasMixedLineEndings(s) ? " (mixed)" : "");
    std::printf("NUL %lld (first %lld, last %lld), losses %lld\n",
                static_cast<long long>(s.nulCount), static_cast<long long>(s.firstNulOffset),
                static_cast<long long>(s.lastNulOffset), static_cast<long long>(s.lossCount));
    return 0;
}

vltool::Registration g_codepages{{
    .name = "codepages",
    .usage = "",
    .summary = "list the code pages (number, iconv name, name); * marks the default",
    .run = ListCodePagesCommand,
}};
vltool::Registration g_readtext{kReadText};

}  // namespace
