#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kTclWords[] = {
    "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in", "then",
    "until", "while",
};
static_assert(std::size(kTclWords) == 14);
// clang-format on

}  // namespace

CSyntaxParserTcl::CSyntaxParserTcl() {
    id = 25;
    name = "TCL";
    extensions = "tcl";
    lineComment = "#";
    // A "#" is a comment only where a command could start.
    m_rules.lineComments[0] = {"#", CommentToken::kCommandStart};
    m_rules.stringsSpanLines = true;
    m_rules.escapeOutsideStrings = true;
    m_rules.wordStartChars = "$";
    SetTable(0, kTclWords, /*caseSensitive=*/false);
}

}  // namespace vl
