/*
 * Sets the shell parser: "#" comments, three quote characters with single quotes raw, strings
 * spanning lines, escapes outside strings, "$"-prefixed words, and case-insensitive tables of
 * keywords and common commands.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kShellWords[] = {
    "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in", "then",
    "until", "while", "exec", "export", "set", "echo", "exit", "select", "source", "unset",
    "alias", "unalias", "shift", "break", "read", "return",
};
static_assert(std::size(kShellWords) == 28);
// clang-format on

constexpr std::string_view kShellCommands[] = {"ls",     "pwd", "chown",  "chmod",
                                               "logout", "ssh", "telnet", "who"};

}  // namespace

CSyntaxParserSh::CSyntaxParserSh() {
    id = 22;
    name = "Shell";
    extensions = "sh,conf";
    lineComment = "#";
    // "#" counts only at a word start and never right after "$", so "$#" is a variable and "a#b"
    // holds no comment.
    m_rules.lineComments[0] = {"#", CommentToken::kWordStart, false, /*notAfter=*/"$"};
    m_rules.quotes = "\"'`";
    m_rules.rawQuotes = "'";
    m_rules.stringsSpanLines = true;
    m_rules.escapeOutsideStrings = true;
    m_rules.wordStartChars = "$";
    SetTable(0, kShellWords, /*caseSensitive=*/false);
    SetTable(1, kShellCommands, false);
}

}  // namespace vl
