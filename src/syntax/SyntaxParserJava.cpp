/*
 * Sets up a parser for Java and, by its extension list, JavaScript files. It uses C-style rules
 * with three quote characters and one case-sensitive keyword table.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kJavaWords[] = {
    "abstract", "default", "goto", "null", "synchronized", "boolean", "do", "if", "package",
    "this", "break", "double", "implements", "private", "throw", "byte", "else", "import",
    "protected", "throws", "case", "extends", "instanceof", "public", "transient", "catch",
    "false", "int", "return", "true", "char", "final", "interface", "short", "try", "class",
    "finally", "long", "static", "void", "const", "float", "native", "super", "volatile",
    "continue", "for", "new", "switch", "while",
};
static_assert(std::size(kJavaWords) == 50);
// clang-format on

}  // namespace

CSyntaxParserJava::CSyntaxParserJava() {
    id = 12;
    name = "Java";
    extensions = "java,jav,js";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    // The preset comes first, because the quote settings below would be lost if it were assigned
    // after them.
    m_rules = ScanRules::CStyle();
    // Script template strings, which may run over several lines.
    m_rules.quotes = "\"'`";
    // Only the backtick is listed as spanning, so double- and single-quoted strings stay on one
    // line.
    m_rules.spanningQuotes = "`";
    SetTable(0, kJavaWords, /*caseSensitive=*/true);
}

}  // namespace vl
