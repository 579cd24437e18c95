#pragma once
// Wildcard test of file names, shared by the name filters and by the choice of a syntax
// language from a file's extension. Letters are compared without regard to case.
//
//     MatchWildcard("*.txt", "Read.TXT")      // true
//     MatchWildcard("[!a-c]*", "Apple")       // false
//     MatchWildcard("!*.bak", "x.bak")        // false
//
// "*" any run (longest first), "?" one character, "[...]" a class with ranges ("a-z") and "!"
// negation right after "[", "`" takes the next character literally (also inside classes), "!"
// accepts when the rest of the pattern does not, and the control character 0x1A matches up to
// the first "." of the name.

#include <string_view>

namespace vl {

bool MatchWildcard(std::string_view pattern, std::string_view name);

// Whether MatchWildcard can use the pattern as a whole: not empty, every class closed and no
// escape character at its end.
bool IsWellFormedWildcard(std::string_view pattern);

// A byte of a name as the match compares it: case folded by the user's locale, where in a
// multi-byte locale only single-byte characters fold, so that no byte of a longer character is
// changed.
unsigned char FoldNameByte(char c);

}  // namespace vl
