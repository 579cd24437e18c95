/*
 * Sets up the InstallShield script parser on the C-style rule preset, with double-quoted strings
 * and '#' directives. Three case-sensitive tables hold keywords and type names, constants, and
 * system variables.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kIssWords[] = {
    "begin", "call", "case", "declare", "default", "downto", "else", "elseif", "end", "endfor",
    "endif", "endprogram", "endswitch", "endwhile", "exit", "for", "function", "goto", "if",
    "abort", "program", "repeat", "return", "step", "switch", "then", "to", "until", "while",
    "prototype", "typedef", "BOOL", "BYREF", "CHAR", "HWND", "INT", "LIST", "LONG", "NUMBER",
    "POINTER", "SHORT", "STRING", "void", "external",
};
// Each table's count is asserted, so a dropped or added word fails the build until the number is
// updated.
static_assert(std::size(kIssWords) == 44);
// clang-format on

// clang-format off
constexpr std::string_view kIssConstants[] = {
    "AFTER", "APPEND", "BACK", "BEFORE", "CANCEL", "COMMAND", "COMMANDEX", "CONTINUE", "DISABLE",
    "DLG_ERR", "ENABLE", "EXCLUSIVE", "EXISTS", "FAILIFEXISTS", "FALSE", "FULL", "NEXT", "NO",
    "NONEXCLUSIVE", "NOSET", "OFF", "ON", "PARTIAL", "REPLACE", "REPLACE_ITEM", "RESET", "RESTART",
    "SET", "TRUE", "YES",
};
static_assert(std::size(kIssConstants) == 30);
// clang-format on

// clang-format off
constexpr std::string_view kIssVariables[] = {
    "CMDLINE", "ERRORFILENAME", "INFOFILENAME", "ISRES", "ISUSER", "ISVERSION", "SRCDIR",
    "SRCDISK", "SUPPORTDIR", "TARGETDIR", "TARGETDISK", "WINDIR", "WINDISK", "WINSYSDIR",
    "WINSYSDISK",
};
static_assert(std::size(kIssVariables) == 15);
// clang-format on

}  // namespace

CSyntaxParserIss::CSyntaxParserIss() {
    id = 11;
    name = "InstallShield";
    extensions = "rul";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    // The preset must be assigned before the changes below, because assigning it afterwards would
    // overwrite quotes and directive.
    m_rules = ScanRules::CStyle();
    m_rules.quotes = "\"";
    m_rules.directive = '#';
    // The tables are case-sensitive, so upper-case entries such as "TRUE" or "STRING" match only
    // when written that way.
    SetTable(0, kIssWords, /*caseSensitive=*/true);
    SetTable(1, kIssConstants, true);
    SetTable(2, kIssVariables, true);
}

}  // namespace vl
