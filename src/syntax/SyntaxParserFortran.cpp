#include "syntax/SyntaxParsers.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kFortranWords[] = {
    "abs", "achar", "acos", "adjustl", "adjustr", "aimag", "aint", "all", "allocated", "anint",
    "any", "asin", "associated", "atan", "atan2", "bit_size", "btest", "ceiling", "char", "cmplx",
    "conjg", "cos", "cosh", "count", "cshift", "date_and_time", "dble", "digits", "dim",
    "dot_product", "dprod", "eoshift", "epsilon", "exp", "exponent", "floor", "fraction", "huge",
    "iachar", "iand", "ibclr", "ibits", "ibset", "ichar", "ieor", "index", "int", "ior", "ishft",
    "ishftc", "kind", "lbound", "len", "len_trim", "lge", "lgt", "lle", "llt", "log", "log10",
    "logical", "matmul", "max", "maxexponent", "maxloc", "maxval", "merge", "min", "minexponent",
    "minloc", "minval", "mod", "modulo", "mvbits", "nearest", "nint", "not", "pack", "precision",
    "present", "product", "radix", "random_number", "random_seed", "range", "real", "repeat",
    "reshape", "rrspacing", "scale", "scan", "selected_int_kind", "selected_real_kind",
    "set_exponent", "shape", "sign", "sin", "sinh", "size", "spacing", "spread", "sqrt", "sum",
    "system_clock", "tan", "tanh", "tiny", "transfer", "transpose", "trim", "ubound", "unpack",
    "verify", "allocatable", "allocate", "assign", "assignment", "backspace", "block", "blockdata",
    "call", "case", "character", "close", "common", "complex", "contains", "continue", "cycle",
    "data", "deallocate", "default", "dimension", "do", "double", "doubleprecision", "else",
    "elseif", "elsewhere", "end", "enddo", "endfile", "endif", "entry", "equivalence", "exit",
    "external", "file", "format", "function", "go", "goto", "if", "implicit", "in", "inout",
    "include", "inquire", "intent", "interface", "intrinsic", "integer", "module", "namelist",
    "none", "nullify", "only", "open", "operator", "optional", "out", "parameter", "pause",
    "pointer", "print", "private", "procedure", "program", "public", "read", "recursive", "result",
    "return", "rewind", "save", "select", "sequence", "stop", "subroutine", "target", "then", "to",
    "type", "use", "where", "while", "write", "iostat", "status", "unit", "fmt", "err", "pure",
    "elemental", "forall",
};
static_assert(std::size(kFortranWords) == 205);
// clang-format on

}  // namespace

CSyntaxParserFortran::CSyntaxParserFortran() {
    id = 7;
    name = "Fortran";
    extensions = "f,f90,f9p,fpp,for,f77";
    lineComment = "!";
    m_rules.lineComments[0] = {"!"};
    m_rules.quotes = "\"'";
    m_rules.escape = 0;
    m_rules.doubledQuotes = true;
    SetTable(0, kFortranWords, /*caseSensitive=*/false);
}

size_t CSyntaxParserFortran::LineStart(uint32_t&, std::string_view line, size_t first,
                                       SyntaxBlocks* blocks) const {
    // Fixed form: "C" or "*" in the first column makes a comment line. "call" in the first
    // column of free-form source is code, so a letter must not follow; nor may an assignment
    // or a subscript, as in "c = a + b" or "c(1) = 2" (taking code for a comment would hide its
    // changes from a comparison that ignores comments).
    const char c = line[0];
    bool fixedComment = first == 0 && c == '*';
    if (first == 0 && (c == 'c' || c == 'C') && !syntax::IsWordByte(syntax::ByteAt(line, 1))) {
        const size_t k = syntax::SkipBlanks(line, 1);
        const bool assignment =
            syntax::ByteAt(line, k) == '=' && syntax::ByteAt(line, k + 1) != '=';
        fixedComment = !assignment && syntax::ByteAt(line, 1) != '(';
    }
    return fixedComment ? ColourRest(line, 0, kColourComment, blocks) : 0;
}

}  // namespace vl
