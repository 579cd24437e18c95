/*
 * Defines the PHP parser on the markup base. It fills case-insensitive HTML element, attribute and
 * entity tables for the markup around the script. It also sets C-style script rules, extended for
 * PHP, that read the PHP word tables in slots 3 to 5.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/MarkupWords.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kPhpWords[] = {
    "exception", "php_user_filter", "array", "as", "break", "case", "class", "const", "continue",
    "default", "do", "echo", "else", "elseif", "empty", "eval", "exit", "extends", "for",
    "foreach", "function", "global", "if", "include", "include_once", "isset", "list", "new",
    "print", "require", "require_once", "return", "static", "switch", "unset", "use", "while",
    "final", "interface", "implements", "public", "private", "protected", "abstract", "clone",
    "try", "catch", "throw",
};
// Pins the keyword count at 48, so adding or removing a word without updating this number stops
// the build.
static_assert(std::size(kPhpWords) == 48);
// clang-format on

constexpr std::string_view kPhpOperators[] = {"OR", "AND", "XOR"};
constexpr std::string_view kPhpConstants[] = {"__LINE__", "__FILE__", "__FUNCTION__", "__CLASS__",
                                              "__METHOD__"};

}  // namespace

CSyntaxParserPhp::CSyntaxParserPhp() {
    id = 17;
    name = "PHP";
    extensions = "php,php3,php4,php5,phtml";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    SetTable(kElements, HtmlElementWords(), /*caseSensitive=*/false);
    SetTable(kAttributes, HtmlAttributeWords(), false);
    SetTable(kEntities, EntityWords(), false);
    SetTable(3, kPhpWords, false);
    SetTable(4, kPhpOperators, false);
    SetTable(5, kPhpConstants, false);
    // PHP code between "<?php" (or "<?") and "?>".
    m_scriptOpen = "<?";
    m_scriptClose = "?>";
    m_scriptRules = ScanRules::CStyle();
    // Slot 1 adds "#" as a further line-comment token in script code, while slot 0 keeps whatever
    // CStyle put there.
    m_scriptRules.lineComments[1] = {"#"};
    m_scriptRules.quoteAfterWord = true;
    m_scriptRules.stringsSpanLines = true;
    // Lets "$" begin a word, so "$name" is scanned as one word rather than a sign followed by a
    // name.
    m_scriptRules.wordStartChars = "$";
    // The script rules point at this parser's own tables 3 to 5, filled just above, so PHP
    // keywords, the OR/AND/XOR operators and the magic constants are found through the script
    // rules.
    m_scriptRules.tables = {&m_tables[3], &m_tables[4], &m_tables[5]};
}

}  // namespace vl
