/*
 * Keeps one side of a comparison as real lines interleaved with ghost rows. A ghost row is an
 * empty row flagged kLineGhost that stands opposite a line only the other side has. m_blocks maps
 * each row to a real line and a ghost offset, and it is rebuilt after any change to the row count
 * or the ghost flags. Insert and delete wrap the base operations: they make the touched rows real,
 * trade ghost rows for rows the text adds so later rows stay aligned, and keep ghost rows and the
 * last real row without a line ending. Their undo records hold positions in real form.
 * PlaceSections spreads loaded lines out into aligned rows, and RemoveGhostRows packs them back.
 */
#include "textcompare/GhostTextEditContext.h"

#include <algorithm>

#include "text/DeleteContext.h"
#include "text/TextFunctions.h"

namespace vl {

CGhostTextEditContext::CGhostTextEditContext(bool trackChanges)
    : CSyntaxEditContextEx(trackChanges) {
    // The blocks are built at once so that they match the lines the base starts with.
    RebuildRealityBlocks();
}

CGhostTextEditContext::~CGhostTextEditContext() = default;

void CGhostTextEditContext::Empty() {
    CSyntaxEditContextEx::Empty();
    RebuildRealityBlocks();
}

LoadTextResult CGhostTextEditContext::LoadText(const std::string& path, bool* lost,
                                               LineEndingStyle style, int codePage,
                                               std::string* error) {
    const LoadTextResult result =
        CSyntaxEditContextEx::LoadText(path, lost, style, codePage, error);
    // A failed load leaves one empty line, which is a real one too.
    RebuildRealityBlocks();
    return result;
}

void CGhostTextEditContext::OnLoaded() {
    CSyntaxEditContextEx::OnLoaded();
    RebuildRealityBlocks();
}

void CGhostTextEditContext::StartEmptySide(LineEndingStyle style) {
    m_nextStartsGroup = false;
    StartEmpty(style);
    RebuildRealityBlocks();
}

// ClearRows calls this hook for each row it changes; here it does nothing.
void CGhostTextEditContext::RowChanged(int) {}

bool CGhostTextEditContext::IsGhostRow(int row) const {
    // A row outside the buffer counts as not ghost, so DropGhostRun stops at the end of the
    // buffer.
    return ValidLine(row) && (m_lines[static_cast<size_t>(row)].Flags() & kLineGhost) != 0;
}

void CGhostTextEditContext::RebuildRealityBlocks() {
    m_blocks.Rebuild(LineCount(), [this](int row) {
        return (m_lines[static_cast<size_t>(row)].Flags() & kLineGhost) != 0;
    });
}

void CGhostTextEditContext::CopyRangeWithStyle(TextPosition start, TextPosition end,
                                               std::string* text, LineEndingStyle style) const {
    text->clear();
    // A range that cannot be clamped, or one that is empty or reversed, yields empty text.
    if (!ClampPosition(start) || !ClampPosition(end)) return;
    if (end.line < start.line || (end.line == start.line && end.character <= start.character))
        return;
    const int lastReal = LastRealRow();
    const std::string ownStyle = GetLineEndingText();
    for (int row = start.line; row <= end.line; ++row) {
        const CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
        if (line.Flags() & kLineGhost) continue;
        const size_t from = row == start.line ? static_cast<size_t>(start.character) : 0;
        const size_t to = row == end.line ? static_cast<size_t>(end.character) : line.Text().size();
        text->append(line.Text().substr(from, to - from));
        // No ending follows the end row or any row from the last real row on. Otherwise the ending
        // comes from the requested style first, then the line's own ending, then the buffer's
        // ending.
        if (row == end.line || row >= lastReal) continue;
        if (style != LineEndingStyle::Unspecified)
            text->append(LineEndingText(style));
        else if (line.EndingLength() > 0)
            text->append(line.Ending());
        else
            text->append(ownStyle);
    }
}

std::string CGhostTextEditContext::RealTextBetween(TextPosition start, TextPosition end) const {
    std::string text;
    for (int row = start.line; row <= end.line; ++row) {
        // Ghost rows strictly inside the range are skipped, and each row but the end row adds a
        // feed. Row 2 "ab" from column 1, ghost row 3, then row 4 "cdef" up to column 2 gives
        // "b\ncd".
        const bool inside = row != start.line && row != end.line;
        if (inside && IsGhostRow(row)) continue;
        const std::string_view line = m_lines[static_cast<size_t>(row)].Text();
        const size_t from = row == start.line ? static_cast<size_t>(start.character) : 0;
        const size_t to = row == end.line ? static_cast<size_t>(end.character) : line.size();
        if (to > from) text.append(line.substr(from, to - from));
        if (row != end.line) text.push_back('\n');
    }
    return text;
}

void CGhostTextEditContext::ClearRows(int first, int last, bool real) {
    // With real false, the ghost bit survives and only the other compare flags go. With real true,
    // the row becomes real as well.
    const uint32_t mask = real ? kLineCompareFlags : kLineCompareFlags & ~kLineGhost;
    for (int row = std::max(first, 0); row <= last && row < LineCount(); ++row) {
        CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
        line.SetFlags(line.Flags() & ~mask);
        RowChanged(row);
    }
}

void CGhostTextEditContext::RestoreLineEndings(int first, int last, SUndoRecord* record) {
    const int lastReal = LastRealRow();
    const std::string ending = GetLineEndingText();
    const auto fix = [&](int row) {
        if (!ValidLine(row)) return;
        CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
        const bool ghost = (line.Flags() & kLineGhost) != 0;
        // The rule kept here: ghost rows and the last real row have no ending, and every other row
        // has one. An ending taken from a real row is saved with its real line, so that undo can
        // put it back.
        const bool endless = ghost || row == lastReal;
        if (endless && line.EndingLength() > 0) {
            if (record && !ghost) {
                record->lostEnding.assign(line.Ending());
                record->lostEndingLine = RealLineOfRow(row);
            }
            line.SetEnding("");
        } else if (!endless && line.EndingLength() == 0) {
            line.SetEnding(ending);
        }
    };
    for (int row = std::max(first, 0); row <= last && row < LineCount(); ++row)
        fix(row);
    // The real row before the range may have been the last one, or have become it.
    const int realBefore = RealLineOfRow(first) - 1;
    if (realBefore >= 0) fix(RowOfRealLine(realBefore));
    fix(lastReal);
}

void CGhostTextEditContext::ReturnLostEnding(const SUndoRecord& record) {
    if (record.lostEndingLine < 0) return;
    const int row = RowOfRealLine(record.lostEndingLine);
    // The ending is returned only to a row that is still real and not the last real row, because
    // that row must stay endless.
    if (!ValidLine(row) || IsGhostRow(row) || row == LastRealRow()) return;
    ReplaceLineEnding(row, record.lostEnding);
}

int CGhostTextEditContext::DropGhostRun(CEditView* view, int row, int count) {
    int length = 0;
    // This counts consecutive ghost rows starting at row, at most count of them. A real row, or
    // the end of the buffer, stops the count.
    while (length < count && IsGhostRow(row + length))
        ++length;
    if (length == 0) return 0;
    DropLines(row, length);
    if (view) {
        // The delete context spans column 0 of row to column 0 of row plus length, so views move
        // every point below up by length rows.
        const CDeleteContext context({0, row}, {0, row + length});
        NotifyViews(view, &context, kUpdateText | kUpdateLineCount, row);
    }
    return length;
}

void CGhostTextEditContext::ToRealForm(TextPosition position, TextPosition* real,
                                       int* ghost) const {
    // A real line plus a ghost offset still names the same place after ghost rows are rebuilt,
    // whereas a row number would not.
    const RealPosition where = m_blocks.PositionOfRow(position.line);
    *real = {position.character, where.realLine};
    *ghost = where.ghostOffset;
}

TextPosition CGhostTextEditContext::RowPosition(int character, int line, int ghost) {
    int row = m_blocks.RowOfPosition({line, ghost});
    // A line of -1 marks a position the blocks cannot place.
    if (row < 0) return {character, -1};
    // The ghost row the position was on is gone (a recomparison rebuilt them): put one back,
    // so that the text returns between the same real lines.
    if (ghost > 0 && (row >= LineCount() || !IsGhostRow(row))) InsertGhostRow(row);
    return {character, row};
}

bool CGhostTextEditContext::InsertGhostAware(CEditView* view, TextPosition at,
                                             std::string_view text, TextPosition* endOut,
                                             SUndoRecord* record) {
    // A read-only buffer, or a position that cannot be clamped, fails with nothing changed.
    if (m_readOnly || !ClampPosition(at)) return false;
    const int r = at.line;
    const bool ghost = IsGhostRow(r);
    const bool realBelow = LastRealRow() > r;
    std::vector<uint32_t> revisions;
    // The start row's revision is saved before the insert overwrites it with m_changeCounter.
    if (record && m_trackChanges) revisions.push_back(m_lines[static_cast<size_t>(r)].Revision());
    TextPosition end;
    if (!CSyntaxEditContextEx::InsertTextAt(view, at, text, &end, 0, false)) return false;
    const int e = end.line;
    // Text that ends with a line break and fills a ghost row makes no row of its own: the caret
    // ends on the row that followed, which received nothing and keeps what it was. Below the
    // last real row that row becomes real, though: the pasted final line break would otherwise
    // end the last real row, which holds none, and be lost.
    const bool onNextRow = ghost && end.character == 0;
    const bool keepsFinalBreak = onNextRow && !realBelow;
    // Inserting "x\ny\n" into ghost row 5 ends at (0,7). With real rows below, lastFilled is 6;
    // with none, it is 7 and row 7 turns real. In both cases one ghost row below is dropped.
    const int lastFilled = onNextRow && !keepsFinalBreak ? e - 1 : e;
    ClearRows(r, lastFilled, /*real=*/true);
    if (m_trackChanges) {
        for (int row = r; row <= lastFilled; ++row)
            m_lines[static_cast<size_t>(row)].SetRevision(m_changeCounter);
    }
    if (ghost) {
        // The rows the text took replace ghost rows below, so that the rows further down stay
        // opposite their counterparts.
        const int added = onNextRow ? e - r - 1 : e - r;
        DropGhostRun(view, lastFilled + 1, added);
    }
    // The blocks only change when rows were added or a ghost row was filled.
    if (e > r || ghost) RebuildRealityBlocks();
    RestoreLineEndings(r, e, record);
    if (endOut) *endOut = end;
    if (record) {
        record->flags = SUndoRecord::kInsertion;
        record->text.assign(text);
        // A single-line insert gives rowCount 1 when it goes into a ghost row and 0 when it goes
        // into a real row.
        record->rowCount = e - r + ((ghost && lastFilled == e) ? 1 : 0);
        record->revisions = std::move(revisions);
        // Both ends are stored in real form, so undo still finds them after a recomparison has
        // rebuilt the ghost rows.
        ToRealForm(at, &record->start, &record->startGhost);
        ToRealForm(end, &record->end, &record->endGhost);
    }
    return true;
}

bool CGhostTextEditContext::DeleteGhostAware(CEditView* view, TextPosition start,
                                             TextPosition end, SUndoRecord* record) {
    if (m_readOnly || !ClampPosition(start) || !ClampPosition(end)) return false;
    const int s = start.line, t = end.line;
    if (t < s || (t == s && end.character < start.character)) return false;
    const bool startGhost = IsGhostRow(s);
    const bool endGhost = IsGhostRow(t);
    // Ghost rows carry neither text nor line ending, so the stored text holds none of them.
    std::string text;
    std::vector<size_t> lone;
    std::vector<uint32_t> revisions;
    if (record) {
        // The text is copied before the deletion, because afterwards the rows are gone.
        CopyRangeAsStored(start, end, &text, &lone);
        if (m_trackChanges) {
            for (int row = s; row <= t; ++row)
                if (!IsGhostRow(row)) revisions.push_back(m_lines[static_cast<size_t>(row)].Revision());
        }
    }
    const int taken = RealLineOfRow(t) - RealLineOfRow(s) + (endGhost ? 0 : 1);
    if (!CSyntaxEditContextEx::DeleteRange(view, start, end, 0, false)) return false;
    // The base deletion joins the range into row s, which now holds real text and so becomes real.
    ClearRows(s, s, /*real=*/true);
    CSyntaxTextLine& row = m_lines[static_cast<size_t>(s)];
    // If both ends were ghost rows and nothing is left, the row goes back to being a ghost, so the
    // alignment is unchanged.
    if (startGhost && endGhost && row.Length() == 0) row.SetFlags(row.Flags() | kLineGhost);
    if (s != t) RebuildRealityBlocks();
    RestoreLineEndings(s, s, record);
    if (record) {
        record->flags = 0;
        record->text = std::move(text);
        record->loneCarriageReturns = std::move(lone);
        record->rowCount = taken;
        record->revisions = std::move(revisions);
        ToRealForm(start, &record->start, &record->startGhost);
        // After a deletion both ends of the range are the same point.
        record->end = record->start;
        record->endGhost = record->startGhost;
    }
    return true;
}

bool CGhostTextEditContext::InsertTextAt(CEditView* view, TextPosition at, std::string_view text,
                                         TextPosition* end, int action, bool addUndo) {
    SUndoRecord record;
    // The record is filled only when undo is wanted; the action is known here and is added
    // afterwards.
    if (!InsertGhostAware(view, at, text, end, addUndo ? &record : nullptr)) return false;
    if (addUndo) {
        record.action = action;
        AddUndoRecord(view, std::move(record));
    }
    return true;
}

bool CGhostTextEditContext::DeleteRange(CEditView* view, TextPosition start, TextPosition end,
                                        int action, bool addUndo) {
    SUndoRecord record;
    if (!DeleteGhostAware(view, start, end, addUndo ? &record : nullptr)) return false;
    if (addUndo) {
        record.action = action;
        AddUndoRecord(view, std::move(record));
    }
    return true;
}

void CGhostTextEditContext::InsertGhostRow(int row) {
    // The clamp allows row to equal LineCount, which appends a ghost row at the end.
    row = std::clamp(row, 0, LineCount());
    StoreLine("", row);
    m_lines[static_cast<size_t>(row)].SetFlags(kLineGhost);
    RebuildRealityBlocks();
}

void CGhostTextEditContext::MarkTrivial(int row) {
    if (!ValidLine(row)) return;
    CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
    line.SetFlags(line.Flags() | kLineTrivial);
}

void CGhostTextEditContext::RemoveGhostRows() {
    const int rows = LineCount();
    int kept = 0;
    int firstGone = -1;
    for (int row = 0; row < rows; ++row) {
        CSyntaxTextLine& line = m_lines[static_cast<size_t>(row)];
        if (line.Flags() & kLineGhost) {
            // Frees whatever the row still owns; its slot is empty from now on.
            line = CSyntaxTextLine();
            if (firstGone < 0) firstGone = row;
            continue;
        }
        line.SetFlags(line.Flags() & ~kLineCompareFlags);
        // The rows that stay move down over the removed ones, in order.
        if (kept != row) MoveLineRecordBytes(kept, row, 1);
        ++kept;
    }
    if (kept != rows) {
        // The tail slots are forgotten before the vector shrinks. Parse states are invalid from
        // the first row removed.
        ForgetLineRecordBytes(kept, rows - kept);
        m_lines.resize(static_cast<size_t>(kept));
        InvalidateParseStates(firstGone);
    }
    RebuildRealityBlocks();
}

void CGhostTextEditContext::PlaceSections(const std::vector<SectionPlacement>& placements,
                                          int rowCount) {
    const int oldCount = LineCount();
    // Rows are only ever added here, so a smaller rowCount changes nothing.
    if (rowCount < oldCount) return;
    m_lines.resize(static_cast<size_t>(rowCount));
    int unplaced = oldCount;  // end of the lines not yet moved
    int freeEnd = rowCount;   // end of the rows not yet filled
    for (auto it = placements.rbegin(); it != placements.rend(); ++it) {
        const SectionPlacement& p = *it;
        const int after = p.firstLine + p.lineCount;
        const int trailing = unplaced - after;
        MoveLineRecordBytes(freeEnd - trailing, after, trailing);
        freeEnd -= trailing;
        const int width = std::max(p.lineCount, p.otherCount);
        const int firstRow = freeEnd - width;
        MoveLineRecordBytes(firstRow, p.firstLine, p.lineCount);
        ForgetLineRecordBytes(firstRow + p.lineCount, width - p.lineCount);
        for (int i = 0; i < width; ++i) {
            CSyntaxTextLine& line = m_lines[static_cast<size_t>(firstRow + i)];
            uint32_t mark;
            // Rows past the side's own lines become ghosts and may also be trivial. Trivial real
            // rows get only kLineTrivial. Other real rows are unique beyond the other side's count
            // and changed within it.
            if (i >= p.lineCount)
                mark = kLineGhost | (p.trivial ? kLineTrivial : 0u);
            else if (p.trivial)
                mark = kLineTrivial;
            else
                mark = i >= p.otherCount ? kLineUnique : kLineChanged;
            line.SetFlags((line.Flags() & ~kLineCompareFlags) | mark);
        }
        unplaced = p.firstLine;
        freeEnd = firstRow;
    }
    // Lines before the first placement never move, so parse states stay valid up to that
    // placement's first line.
    if (!placements.empty()) InvalidateParseStates(placements.front().firstLine);
    RebuildRealityBlocks();
}

}  // namespace vl
