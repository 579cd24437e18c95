/*
 * Sets up the Python parser. The definition keeps C-style delimiters, while the scan rules take
 * "#" comments, single and double quotes, triple-quoted strings and backslash line continuation.
 * Three word tables hold keywords, sys module names and builtins.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kPythonWords[] = {
    "access", "and", "break", "class", "continue", "def", "del", "elif", "else", "except", "exec",
    "finally", "for", "from", "global", "if", "import", "in", "is", "lambda", "not", "or", "pass",
    "print", "raise", "return", "try", "while",
};
// Fixes the keyword table at 28 entries; a change to the list must update this count or the build
// stops.
static_assert(std::size(kPythonWords) == 28);
// clang-format on

// clang-format off
constexpr std::string_view kPythonSys[] = {
    "argv", "builtin_module_names", "byteorder", "copyright", "displayhook", "exc_info",
    "excepthook", "exec_prefix", "executable", "exit", "getdefaultencoding", "getrecursionlimit",
    "getrefcount", "hexversion", "maxint", "maxunicode", "modules", "path", "platform", "prefix",
    "ps1", "ps2", "setcheckinterval", "setprofile", "setrecursionlimit", "settrace", "stderr",
    "stdin", "stdout", "version", "version_info", "warnoptions", "api_version", "exc_type",
    "exc_value", "exc_traceback", "last_type",
};
// Same size guard for the 37 sys names, so the list and its count always change together.
static_assert(std::size(kPythonSys) == 37);
// clang-format on

// clang-format off
constexpr std::string_view kPythonBuiltins[] = {
    "id", "__init__", "__del__", "None", "True", "False", "__repr__", "__str__", "__getattr__",
    "__setattr__", "__call__", "__len__", "__getitem__", "__setitem__", "__iter__", "__add__",
    "__sub__", "__mul__", "__eq__", "__ne__", "__lt__", "__gt__", "__name__", "__main__",
    "__dict__", "__doc__", "__file__", "abs", "all", "any", "bool", "chr", "dict", "dir",
    "enumerate", "float", "hasattr", "int", "isinstance", "len", "list", "map", "max", "min",
    "open", "range", "repr", "self", "str", "super", "tuple", "type", "zip",
};
static_assert(std::size(kPythonBuiltins) == 53);
// clang-format on

}  // namespace

CSyntaxParserPython::CSyntaxParserPython() {
    id = 18;
    name = "Python";
    extensions = "py";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    // "//" is floor division and "/*" no comment at all: only "#" starts one.
    m_rules.lineComments[0] = {"#"};
    m_rules.quotes = "\"'";
    // Turns on triple-quote handling for the two quote characters set on the line above, so a
    // string can open with three of either.
    m_rules.tripleQuotes = true;
    m_rules.backslashContinues = true;
    // These three are the only tables in these files set case-sensitive, so "None" and "True"
    // match as written but "none" or "TRUE" do not.
    SetTable(0, kPythonWords, /*caseSensitive=*/true);
    SetTable(1, kPythonSys, true);
    SetTable(2, kPythonBuiltins, true);
}

}  // namespace vl
