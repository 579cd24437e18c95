#include "text/InsertContext.h"

namespace vl {

void CInsertContext::AdjustPosition(TextPosition& point) const {
    if (point.line < start.line) return;
    if (point.line > start.line) {
        point.line += end.line - start.line;
        return;
    }
    // A point exactly at the insertion point stays in front of the new text.
    if (point.character <= start.character) return;
    point.character = end.character + (point.character - start.character);
    point.line = end.line;
}

}  // namespace vl
