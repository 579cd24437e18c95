// Undo and redo of CGhostTextEditContext: records hold real lines and ghost offsets, which are
// turned back into rows with the reality blocks as they stand when the step is taken.

#include <algorithm>

#include "text/TextFunctions.h"
#include "textcompare/GhostTextEditContext.h"

namespace vl {
namespace {

bool EndsWithLineBreak(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

bool CGhostTextEditContext::UndoInsertion(CEditView* view, SUndoRecord& record,
                                          TextPosition* position) {
    const TextPosition start = RowPosition(record.start.character, record.start.line,
                                           record.startGhost);
    const TextPosition end = RowPosition(record.end.character, record.end.line, record.endGhost);
    const auto inside = [this](TextPosition p) {
        return ValidLine(p.line) && p.character >= 0 &&
               p.character <= m_lines[static_cast<size_t>(p.line)].Length();
    };
    if (!inside(start) || !inside(end) || end.line < start.line) return false;
    if (RealTextBetween(start, end) != WithLineFeeds(record.text)) return false;
    const bool endWasGhost = IsGhostRow(end.line);
    // The insertion filled a ghost row: the row it leaves is that ghost row again.
    const bool wasGhost = record.rowCount == (record.end.line - record.start.line) + 1;
    if (!CSyntaxEditContextEx::DeleteRange(view, start, end, 0, false)) return false;
    ClearRows(start.line, start.line, /*real=*/true);
    CSyntaxTextLine& row = m_lines[static_cast<size_t>(start.line)];
    // A row that still holds text is never made a ghost row: its text would not be saved.
    if ((endWasGhost || wasGhost) && row.Length() == 0) row.SetFlags(row.Flags() | kLineGhost);
    RebuildRealityBlocks();
    RestoreLineEndings(start.line, start.line);
    ReturnLostEnding(record);
    RestoreRevisions(record.revisions, start.line);
    ToRealForm(start, &record.undoneStart, &record.undoneStartGhost);
    record.undoneEnd = record.undoneStart;
    record.undoneEndGhost = record.undoneStartGhost;
    if (position) *position = start;
    return true;
}

bool CGhostTextEditContext::UndoDeletion(CEditView* view, SUndoRecord& record,
                                         TextPosition* position) {
    const TextPosition start = RowPosition(record.start.character, record.start.line,
                                           record.startGhost);
    if (!ValidLine(start.line) || start.character < 0 ||
        start.character > m_lines[static_cast<size_t>(start.line)].Length())
        return false;
    const bool startWasGhost = IsGhostRow(start.line);
    TextPosition end;
    if (!InsertSplitText(view, start, record.text, record.loneCarriageReturns, &end, 0, false))
        return false;
    // The rows the text came back on: as many real rows as the deletion took, then ghost rows.
    // Text ending with a line break that fills a ghost row ends on the row that followed it,
    // which received nothing: it becomes real when the deletion took it (the empty last line
    // of the side), and otherwise stays as it was.
    const bool nextRowUntouched = startWasGhost && EndsWithLineBreak(record.text) &&
                                  end.line - start.line >= record.rowCount;
    const int last = nextRowUntouched ? end.line - 1 : end.line;
    for (int row = start.line; row <= last; ++row) {
        CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
        uint32_t flags = line.Flags() & ~kLineCompareFlags;
        if (row - start.line >= record.rowCount && line.Length() == 0) flags |= kLineGhost;
        line.SetFlags(flags);
        RowChanged(row);
    }
    RebuildRealityBlocks();
    RestoreLineEndings(start.line, end.line);
    ReturnLostEnding(record);
    RestoreRevisions(record.revisions, start.line);
    ToRealForm(start, &record.undoneStart, &record.undoneStartGhost);
    ToRealForm(end, &record.undoneEnd, &record.undoneEndGhost);
    if (position) *position = end;
    return true;
}

bool CGhostTextEditContext::UndoStep(CEditView* view, TextPosition* position) {
    if (m_readOnly || m_undoPosition <= 0) return false;
    m_undoPosition = std::min(m_undoPosition, static_cast<int>(m_undo.size()));
    bool changed = false;
    while (m_undoPosition > 0) {
        SUndoRecord& record = m_undo[static_cast<size_t>(m_undoPosition - 1)];
        const bool done = record.IsInsertion() ? UndoInsertion(view, record, position)
                                               : UndoDeletion(view, record, position);
        if (!done) {
            AbandonHistory();
            // What earlier records of the group undid stays undone.
            if (changed) MarkModified(true);
            return false;
        }
        changed = true;
        const bool groupStart = record.StartsGroup();
        --m_undoPosition;
        if (groupStart) break;
    }
    FollowSavedPosition();
    return true;
}

bool CGhostTextEditContext::RedoStep(CEditView* view, TextPosition* position) {
    if (m_readOnly || !HasRedoStep()) return false;
    const int count = static_cast<int>(m_undo.size());
    do {
        SUndoRecord& record = m_undo[static_cast<size_t>(m_undoPosition)];
        const TextPosition start = RowPosition(record.undoneStart.character,
                                               record.undoneStart.line, record.undoneStartGhost);
        // The edit is made again as it was made at first; the record takes the positions it
        // now has, for the next undo.
        SUndoRecord again;
        TextPosition end;
        bool done;
        if (record.IsInsertion()) {
            done = InsertGhostAware(view, start, record.text, &end, &again);
            if (done && position) *position = end;
        } else {
            end = RowPosition(record.undoneEnd.character, record.undoneEnd.line,
                              record.undoneEndGhost);
            done = DeleteGhostAware(view, start, end, &again);
            if (done && position) *position = start;
        }
        if (!done) {
            AbandonHistory();
            MarkModified(true);
            return false;
        }
        record.start = again.start;
        record.startGhost = again.startGhost;
        record.end = again.end;
        record.endGhost = again.endGhost;
        record.rowCount = again.rowCount;
        record.lostEnding = std::move(again.lostEnding);
        record.lostEndingLine = again.lostEndingLine;
        record.text = std::move(again.text);
        record.loneCarriageReturns = std::move(again.loneCarriageReturns);
        ++m_undoPosition;
    } while (m_undoPosition < count && !m_undo[static_cast<size_t>(m_undoPosition)].StartsGroup());
    FollowSavedPosition();
    return true;
}

}  // namespace vl
