#include "text/DeleteContext.h"

#include <algorithm>

namespace vl {

// Moves a position to where it lands once start..end is removed. With (2,5)..(4,3) removed, (4,7)
// becomes (2,9) and (6,0) becomes (4,0); a point inside the removed text collapses onto start.
void CDeleteContext::AdjustPosition(TextPosition& point) const {
    if (point.line < start.line) return;
    if (point.line > end.line) {
        point.line -= end.line - start.line;
        return;
    }
    if (point.line == end.line && point.character >= end.character) {
        point.character = start.character + (point.character - end.character);
        point.line = start.line;
        return;
    }
    // Inside the removed text.
    if (point.line == start.line)
        point.character = std::min(point.character, start.character);
    else
        point = start;
}

}  // namespace vl
