/*
 * Serves a side's rows to the comparison. It clears a row's comparison flags when the row is
 * edited, builds the engine's input and a row's text without comments through the comparable-text
 * helpers, and reads a row's text.
 */
#include "textcompare/TextCompareObject.h"

#include "textcompare/ComparableText.h"

namespace vl {

void CTextCompareObject::RowChanged(int row) {
    if (!ValidLine(row)) return;
    CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
    // Only the three comparison flags are cleared; a row's other flags stay until the next
    // comparison.
    line.SetFlags(line.Flags() & ~(kLineChanged | kLineTrivial | kLineUnique));
}

CTextCompareInput CTextCompareObject::ComparableText(uint32_t methods) {
    return BuildComparableInput(*this, methods);
}

std::string CTextCompareObject::LineTextWithoutComments(int row) {
    return LineWithoutComments(*this, row);
}

std::string CTextCompareObject::LineText(int row) const {
    // A row outside the side yields an empty string instead of failing.
    return ValidLine(row) ? std::string(m_lines[static_cast<size_t>(row)].Text()) : std::string();
}

}  // namespace vl
