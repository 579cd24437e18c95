// vl-textdiff: the line difference engine on two files, printed as diff's normal change commands.
//
//     vl-textdiff [-E] [-b] [-w] [-i] [-B] [-I REGEX] [--tab-size N] [--too-expensive-floor N]
//                 LEFT RIGHT
//     vl-textdiff --help
//
// Where the engine leaves a number to its caller, this program takes diff's: tab size 8 and a
// too-expensive floor of 4096. Exit status 0 without changed sections, 1 with, 2 on trouble.

#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "textcompare/IgnorePattern.h"
#include "textcompare/TextCompare.h"
#include "textcompare/TextDiffCommands.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// kUsage is printed both by --help and after every argument error.
const char kUsage[] =
    "usage: vl-textdiff [-E] [-b] [-w] [-i] [-B] [-I REGEX] [--tab-size N]\n"
    "                   [--too-expensive-floor N] LEFT RIGHT\n";

const char kHelp[] =
    "Compares two text files line by line with Varnaloft's difference engine and prints each\n"
    "changed section as a command of diff's normal form (\"5,7c5,6\", \"4a5,6\", \"5,6d4\"),\n"
    "without the lines themselves. A section that only the -B or -I settings make\n"
    "unimportant ends in \" t\". Options may stand before or after the files; '--' ends them.\n"
    "Of -E, -b and -w, the widest given applies.\n"
    "\n"
    "  -E                       ignore tab expansion (a tab equals spaces to its stop)\n"
    "  -b                       ignore changes in the amount of white space\n"
    "  -w                       ignore all white space\n"
    "  -i                       ignore case\n"
    "  -B                       sections of blank lines only are unimportant\n"
    "  -I REGEX                 sections whose lines all match REGEX are unimportant\n"
    "  --tab-size N             columns per tab stop for -E (default 8)\n"
    "  --too-expensive-floor N  search cost after which a split is guessed (default 4096)\n"
    "  --help                   print this help and exit\n"
    "\n"
    "Exit status: 0 when no changed section was found, 1 when one was, 2 on trouble.\n";

// Accepts a whole decimal number from 1 to most, as strtol reads it, so leading spaces and a '+'
// are allowed. "", "8x", "0" and values out of range are refused, and then value is left
// unchanged.
bool ParsePositive(const char* text, int& value, long most) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < 1 || parsed > most) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Every argument error ends here: the message, the usage text and a hint go to stderr, and the
// exit status is 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vl-textdiff: %s\n%sTry 'vl-textdiff --help' for more information.\n",
                 message.c_str(), kUsage);
    return 2;
}

// The help goes to stdout. A failed flush, such as a write error, is reported with the system's
// error text and gives status 2.
int Help() {
    std::printf("%s%s", kUsage, kHelp);
    if (const int failure = vl::FlushStream(stdout)) {
        std::fprintf(stderr, "vl-textdiff: standard output: %s\n",
                     vl::SystemErrorText(failure).c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // This runs before anything else opens a file.
    vl::OpenClosedStandardDescriptors();
    // Takes the locale from the environment instead of the default "C" locale.
    std::setlocale(LC_ALL, "");
    vl::CTextCompareSettings settings;
    settings.tabSize = 8;
    settings.tooExpensiveFloor = 4096;
    // The three white space flags are only recorded here and combined after the loop, so their
    // order on the command line does not matter.
    bool tabs = false, spaceChange = false, allSpace = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue =
            arg == "-I" || arg == "--tab-size" || arg == "--too-expensive-floor";
        // A value-taking option that is the last word fails at once. Otherwise the next word
        // becomes its value, even if it starts with '-'.
        if (takesValue && i + 1 == argc)
            return Fail("option " + std::string(arg) + " needs a value");
        if (arg == "--help") {
            return Help();
        } else if (arg == "-E") {
            tabs = true;
        } else if (arg == "-b") {
            spaceChange = true;
        } else if (arg == "-w") {
            allSpace = true;
        } else if (arg == "-i") {
            settings.ignoreCase = true;
        } else if (arg == "-B") {
            settings.ignoreBlankLines = true;
        } else if (arg == "-I") {
            // The engine takes one pattern; quietly keeping only the last of several would mislead.
            if (settings.ignorePattern) return Fail("only one -I pattern can be given");
            // The value word is consumed here, so it is never read as a file.
            settings.ignorePattern = std::make_shared<vl::CIgnorePattern>(argv[++i]);
        } else if (arg == "--tab-size") {
            // Each tab is hashed column by column, so an absurd tab size would only be slow.
            if (!ParsePositive(argv[++i], settings.tabSize, 1000)) return Fail("bad tab size");
        } else if (arg == "--too-expensive-floor") {
            if (!ParsePositive(argv[++i], settings.tooExpensiveFloor, 1'000'000'000))
                return Fail("bad too-expensive floor");
        } else if (arg == "--") {
            // After "--" every remaining word is a file, even one that starts with '-'.
            for (++i; i < argc; ++i)
                files.emplace_back(argv[i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Fail("unknown option " + std::string(arg));
        } else {
            files.emplace_back(arg);
        }
    }
    // Exactly two files are required; one or three give exit status 2.
    if (files.size() != 2) return Fail("two files are needed");
    using enum vl::WhitespaceMode;
    // The widest mode wins: -w over -b over -E. For example "-E -w" gives AllWhitespace, and no
    // flag gives Exact.
    settings.whitespaceMode = allSpace      ? AllWhitespace
                              : spaceChange ? WhitespaceDifferences
                              : tabs        ? TabExpansion
                                            : Exact;
    // The return value is the exit status itself: 0 for no changed section, 1 for some, 2 on
    // trouble.
    return vl::WriteFileDifferences(files[0], files[1], settings, stdout, stderr, "vl-textdiff");
}
