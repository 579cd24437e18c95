#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kCsharpWords[] = {
    "abstract", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class",
    "const", "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event",
    "explicit", "extern", "false", "finally", "fixed", "float", "for", "foreach", "goto", "if",
    "implicit", "in", "int", "interface", "internal", "is", "lock", "long", "namespace", "new",
    "null", "object", "operator", "out", "override", "params", "private", "protected", "public",
    "readonly", "ref", "return", "sbyte", "sealed", "short", "sizeof", "stackalloc", "static",
    "string", "struct", "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong",
    "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while",
};
static_assert(std::size(kCsharpWords) == 76);
// clang-format on

}  // namespace

CSyntaxParserCsharp::CSyntaxParserCsharp() {
    id = 5;
    name = "C#";
    extensions = "cs";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    m_rules = ScanRules::CStyle();
    m_rules.directive = '#';
    m_rules.verbatimPrefix = '@';
    SetTable(0, kCsharpWords, /*caseSensitive=*/true);
}

}  // namespace vl
