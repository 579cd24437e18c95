/*
 * Implements the test helpers: a view that logs every change notice, plus functions that fill a
 * buffer from lines written with their endings and read them back in the same form. For insertion
 * and deletion contexts, the logged notice also copies the affected range.
 */
#include "EditTestSupport.h"

#include "text/DeleteContext.h"
#include "text/InsertContext.h"

namespace vl::testing {

void RecordingView::ViewChanged(CEditView* source, const CUpdateContext* context, uint32_t flags,
                                int line) {
    Notice notice{source, flags, line, context != nullptr, {}, {}};
    // Other context types leave start and end at their defaults; tests can tell such notices apart
    // only by hasContext.
    if (auto insert = dynamic_cast<const CInsertContext*>(context)) {
        notice.start = insert->start;
        notice.end = insert->end;
    } else if (auto erase = dynamic_cast<const CDeleteContext*>(context)) {
        notice.start = erase->start;
        notice.end = erase->end;
    }
    notices.push_back(notice);
}

void Fill(CSyntaxEditContext& buffer, const std::vector<std::string>& lines,
          LineEndingStyle style) {
    buffer.StartEmpty(style);
    // StartEmpty leaves one empty line, so releasing all lines first makes the stored lines
    // replace it rather than follow it.
    buffer.ReleaseAllLines();
    for (const std::string& line : lines)
        buffer.StoreLine(line);
}

std::vector<std::string> Lines(const CSyntaxEditContext& buffer) {
    std::vector<std::string> lines;
    for (int i = 0; i < buffer.LineCount(); ++i)
        lines.emplace_back(buffer.LineRecord(i)->TextWithEnding());
    return lines;
}

}  // namespace vl::testing
