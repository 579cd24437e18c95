/*
 * Sets up the Pascal parser with "//" line comments and "{...}" and "(*...*)" block comments.
 * Strings take single quotes, with doubled quotes and no escape character. One case-insensitive
 * table holds the keywords.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kPascalWords[] = {
    "program", "const", "type", "var", "begin", "end", "absolute", "and", "array", "asm", "case",
    "div", "do", "downto", "else", "file", "for", "forward", "function", "goto", "if",
    "implementation", "in", "inline", "interface", "label", "mod", "nil", "not", "object", "of",
    "or", "packed", "procedure", "record", "repeat", "set", "shl", "shr", "string", "then", "to",
    "unit", "until", "uses", "while", "with", "xor", "constructor", "destructor", "external",
};
static_assert(std::size(kPascalWords) == 51);
// clang-format on

}  // namespace

CSyntaxParserPascal::CSyntaxParserPascal() {
    id = 15;
    name = "Pascal";
    extensions = "pas";
    blockCommentOpen = "{";
    blockCommentClose = "}";
    m_rules.lineComments[0] = {"//"};
    m_rules.blockOpen = "{";
    m_rules.blockClose = "}";
    m_rules.blockOpen2 = "(*";
    m_rules.blockClose2 = "*)";
    m_rules.quotes = "'";
    // With escape at 0 a backslash is ordinary text inside strings; a quote is written as two
    // quotes, which doubledQuotes accepts.
    m_rules.escape = 0;
    m_rules.doubledQuotes = true;
    SetTable(0, kPascalWords, /*caseSensitive=*/false);
}

}  // namespace vl
