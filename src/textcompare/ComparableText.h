#pragma once
// The text one side hands to the line difference engine: its real lines without their endings,
// joined by line feeds, with leading and trailing whitespace and comments removed as the methods
// word says. Line endings never reach the engine.
//
//     std::string left = BuildComparableText(leftBuffer, methods);

#include <cstdint>
#include <string>

#include "textcompare/TextCompareInput.h"

namespace vl {

class CSyntaxEditContext;

// Ghost lines are skipped; the last real line gets no line feed. Comments are cut by the side's
// parser, from the state at the end of the previous line, so that a block comment spanning lines
// is removed from every line it covers.
std::string BuildComparableText(CSyntaxEditContext& side, uint32_t methods);
// The same text, written into the engine's input without a copy in between.
CTextCompareInput BuildComparableInput(CSyntaxEditContext& side, uint32_t methods);

// The line's text without the blocks its parser colours as comments, parsed from the state the
// line before leaves; the text unchanged when the side has no parser.
std::string LineWithoutComments(CSyntaxEditContext& side, int index);

}  // namespace vl
