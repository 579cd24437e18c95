#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kRexxWords[] = {
    "ADDRESS", "ARG", "CALL", "DO", "DROP", "ELSE", "END", "EXIT", "IF", "INTERPRET", "ITERATE",
    "LEAVE", "NOP", "NUMERIC", "OPTIONS", "OTHERWISE", "PARSE", "PROCEDURE", "PULL", "PUSH",
    "QUEUE", "RETURN", "SAY", "SELECT", "SIGNAL", "THEN", "TRACE", "UPPER", "WHEN", "BY", "EXPOSE",
    "FOREVER", "FOR", "TO", "UNTIL", "WHILE", "VALUE", "VAR", "WITH", "SOURCE", "VERSION",
    "LINEIN", "LINEOUT", "CHARIN", "CHAROUT", "LINES", "CHARS", "STREAM", "ABBREV", "ABS",
    "CENTER", "COPIES", "DATATYPE", "DATE", "DELSTR", "DELWORD", "FORMAT",
};
static_assert(std::size(kRexxWords) == 57);
// clang-format on

constexpr std::string_view kRexxTypes[] = {"METHOD",  "CLASS",   "NULL",       "LOOP", "CATCH",
                                           "RETURNS", "EXTENDS", "IMPLEMENTS", "CHAR", "BOOLEAN"};

}  // namespace

CSyntaxParserRexx::CSyntaxParserRexx() {
    id = 19;
    name = "REXX";
    extensions = "rex,rexx";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    // "//" is the remainder operator; "--" starts a line comment.
    m_rules.blockOpen = "/*";
    m_rules.blockClose = "*/";
    m_rules.lineComments[0] = {"--"};
    m_rules.quotes = "\"'";
    // With escape set to 0 and doubledQuotes on, a quote inside a string is written twice, as in
    // 'it''s'.
    m_rules.escape = 0;
    m_rules.doubledQuotes = true;
    // Words are stored in upper case but looked up with caseSensitive false, so "say" in source
    // matches "SAY".
    SetTable(0, kRexxWords, /*caseSensitive=*/false);
    SetTable(1, kRexxTypes, false);
}

}  // namespace vl
