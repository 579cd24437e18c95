/*
 * Configures the SIOD Scheme parser with the Lisp-style scan rules from LispStyle and three
 * case-insensitive word tables. The tables hold core special forms and list primitives, math
 * functions, and a larger library of system, string, file and socket functions.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kSiodWords[] = {
    "abs", "alarm", "and", "append", "apply", "apropos", "aref", "aset", "assoc", "assq", "assv",
    "begin", "caar", "cadr", "car", "cdar", "cddr", "cdr", "cond", "cons", "copy-list", "define",
    "delq", "display", "else", "eq?", "equal?", "eqv?", "error", "eval", "exit", "fclose",
    "fflush", "fopen", "fread", "fwrite", "gc", "gc-status", "get", "getc", "if", "lambda",
    "length", "let", "let*", "letrec", "list", "load", "max", "member", "memq", "memv", "min",
    "not", "null?", "number?", "or", "pair?", "prin1", "print", "putc", "quote", "read", "reverse",
    "set!", "set-car!", "set-cdr!", "symbol?", "the-environment", "while",
};
// Fixes table 0 at 70 words. Entries such as "eq?", "set-car!" and "let*" carry punctuation that
// is part of the name and must be kept exactly as written.
static_assert(std::size(kSiodWords) == 70);
// clang-format on

constexpr std::string_view kSiodMath[] = {"acos", "asin", "atan", "cos", "exp",
                                          "log",  "sin",  "tan",  "sqrt"};
// Guards the nine math names; related names such as "atan2" and "pow" are in the function table,
// not here.
static_assert(std::size(kSiodMath) == 9);

// clang-format off
constexpr std::string_view kSiodFunctions[] = {
    "%%%memref", "%%closure", "%%closure-code", "%%closure-env", "%%stack-limit", "*after-gc*",
    "*args*", "*catch", "*env*", "*eval-history-ptr*", "*pi*", "*plists*", "*throw", "*traced*",
    "access-problem?", "allocate-heap", "array->hexstr", "ash", "atan2", "base64decode",
    "base64encode", "benchmark-eval", "benchmark-funcall1", "benchmark-funcall2", "bit-and",
    "bit-not", "bit-or", "bit-xor", "butlast", "bytes-append", "cdddr", "cadddr", "caddr", "cddar",
    "chdir", "chmod", "chown", "closedir", "cpu-usage-limits", "crypt", "current-resource-usage",
    "datlength", "datref", "decode-file-mode", "define-macro", "delete-file", "encode-file-mode",
    "encode-open-flags", "endpwent", "env-lookup", "eof-val", "errobj", "error-message", "exec",
    "exp", "fast-load", "fast-print", "fast-read", "fast-save", "fchmod", "fork", "fseek", "fstat",
    "ftell", "getcwd", "getenv", "getgid", "getgrgid", "getpass", "getpgrp", "getpid", "getppid",
    "getpwent", "getpwnam", "getpwuid", "gets", "getuid", "gmtime", "hexstr->bytes", "href",
    "hrefset", "html-encode", "intern", "kill", "larg-default", "last", "last-c-error", "lchown",
    "length", "link", "list-ref", "listen", "localtime", "lref-default", "lstat", "make-list",
    "mapcar", "mapcar1", "mapcar2", "mkdatref", "mkdir", "mktime", "nconc", "nice", "nreverse",
    "nth", "number->string", "open-socket", "opendir", "os-classification", "parse-number",
    "pclose", "popen", "pow", "prin1", "print-to-string", "putenv", "putprop", "qsort", "quit",
    "rand", "random", "read-from-string", "readdir", "readline", "realtime", "recv", "rename",
    "require", "require-so", "rld-pathnames", "rmdir", "runtime", "save-forms", "sdatref",
    "set-eval-history", "set-symbol-value!", "setenv", "setgid", "setpwent", "setuid", "siod-lib",
    "sleep", "socket-accept", "socket-bind", "socket-close", "socket-connect", "socket-listen",
    "socket-read", "socket-write", "sort", "srand", "srandom", "stat", "strbreakup", "strcat",
    "strcmp", "strcpy", "strcspn", "strftime", "string->number", "string-append",
    "string-dimension", "string-downcase", "string-length", "string-lower", "string-search",
    "string-trim", "string-trim-left", "string-trim-right", "string-upcase", "string-upper",
    "string?", "strptime", "strspn", "subset", "substring", "substring-equal?", "swrite",
    "symbol-bound?", "symbol-value", "symbolconc", "symlink", "system", "tolower", "toupper",
    "trace", "trunc", "typeof", "uname", "unbreakupstr", "unix-ctime", "unix-time",
    "unix-time->strtime", "unlink", "untrace", "url-decode", "url-encode", "utime", "verbose",
    "wait", "writes", "floor",
};
// Keeps the function table at 203 names. Entries starting with "%" or "*", such as "*args*" or
// "%%closure", are listed in the exact form they take in source.
static_assert(std::size(kSiodFunctions) == 203);
// clang-format on

}  // namespace

CSyntaxParserSiod::CSyntaxParserSiod() {
    id = 23;
    name = "SIOD";
    extensions = "scm";
    blockCommentOpen = ";|";
    blockCommentClose = "|;";
    lineComment = ";";
    // LispStyle replaces the whole rule set, so any m_rules setting made before this line would be
    // lost; every rule change has to come after it.
    m_rules = ScanRules::LispStyle();
    // Table 0 takes the forms and primitives; with caseSensitive false, "DEFINE" matches "define".
    SetTable(0, kSiodWords, /*caseSensitive=*/false);
    SetTable(1, kSiodMath, false);
    // Slots 0, 1 and 2 line up with the three arrays above, in order: words, math, then the
    // function library.
    SetTable(2, kSiodFunctions, false);
}

}  // namespace vl
