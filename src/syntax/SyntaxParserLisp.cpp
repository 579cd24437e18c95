/*
 * Sets up the AutoLISP parser with Lisp-style scan rules, ";|...|;" block comments and ';' line
 * comments. One case-sensitive table holds the built-in functions and special forms, including the
 * dialog, selection-set and "vl-" extension functions.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kLispWords[] = {
    "abs", "acad_colordlg", "acad_helpdlg", "acad_strlsort", "action_tile", "add_list", "alert",
    "alloc", "and", "angle", "angtof", "angtos", "append", "apply", "arx", "arxload", "arxunload",
    "ascii", "assoc", "atan", "atof", "atoi", "atom", "atoms-family", "autoarxload", "autoload",
    "boole", "boundp", "caddr", "cadr", "car", "cdr", "chr", "client_data_tile", "close",
    "command", "cond", "cons", "cos", "cvunit", "defun", "defun-q", "dictadd", "dictnext",
    "dictremove", "dictrename", "dictsearch", "dimx_tile", "dimy_tile", "distance", "distof",
    "done_dialog", "end_image", "end_list", "entdel", "entget", "entlast", "entmake", "entmakex",
    "entmod", "entnext", "entsel", "entupd", "eq", "equal", "eval", "exit", "exp", "expand",
    "expt", "fill_image", "findfile", "fix", "float", "foreach", "function", "gc", "gcd",
    "get_attr", "get_tile", "getangle", "getcfg", "getcname", "getcorner", "getdist", "getenv",
    "getfiled", "getint", "getkword", "getorient", "getpoint", "getreal", "getstring", "getvar",
    "graphscr", "grclear", "grdraw", "grread", "grtext", "grvecs", "handent", "help", "if",
    "initget", "inters", "itoa", "lambda", "last", "length", "list", "listp", "load",
    "load_dialog", "log", "logand", "logior", "lsh", "mapcar", "max", "mem", "member", "menucmd",
    "menugroup", "min", "minusp", "mode_tile", "namedobjdict", "nentsel", "nentselp", "new_dialog",
    "not", "nth", "null", "numberp", "open", "or", "osnap", "polar", "prin1", "princ", "print",
    "progn", "prompt", "quit", "quote", "read", "read-char", "read-line", "redraw", "regapp",
    "rem", "repeat", "reverse", "rtos", "set", "set_tile", "setcfg", "setenv", "setfunhelp",
    "setq", "setvar", "setview", "sin", "slide_image", "snvalid", "sqrt", "ssadd", "ssdel",
    "ssget", "ssgetfirst", "sslength", "ssmemb", "ssname", "ssnamex", "sssetfirst", "startapp",
    "start_dialog", "start_image", "start_list", "strcase", "strcat", "strlen", "subst", "substr",
    "tablet", "tblnext", "tblobjname", "tblsearch", "term_dialog", "terpri", "textbox", "textpage",
    "textscr", "trace", "trans", "type", "unload_dialog", "untrace", "vector_image", "ver",
    "vports", "wcmatch", "while", "write-char", "write-line", "xdroom", "xdsize", "zerop",
    "vl-load-com", "vl-string-search", "vl-string-subst", "vl-remove", "vl-position", "vl-sort",
    "vl-princ-to-string", "vl-prin1-to-string", "vl-filename-base", "vl-filename-directory",
    "vl-filename-extension", "vl-file-delete", "vl-file-copy", "vl-directory-files",
    "vl-catch-all-apply", "vl-catch-all-error-p", "vl-consp", "vl-every",
};
// The assert pins the table at 226 names, so an edit that adds or drops one breaks the build until
// the count matches.
static_assert(std::size(kLispWords) == 226);
// clang-format on

}  // namespace

CSyntaxParserLisp::CSyntaxParserLisp() {
    // The id 13 sits between Java's 12 and NSIS's 14, keeping each id in this set distinct.
    id = 13;
    name = "AutoLISP";
    extensions = "lsp";
    // The block opener ";|" begins with the line comment character ';', and the closer "|;" ends
    // with it.
    blockCommentOpen = ";|";
    blockCommentClose = "|;";
    lineComment = ";";
    // LispStyle() replaces the whole rule set, so any rule change has to come after this line, as
    // in the other parsers that start from a preset.
    m_rules = ScanRules::LispStyle();
    // Case-sensitive matching means these lower-case names are coloured only when written in lower
    // case, so "DEFUN" does not match "defun".
    SetTable(0, kLispWords, /*caseSensitive=*/true);
}

}  // namespace vl
