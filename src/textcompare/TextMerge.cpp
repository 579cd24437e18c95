/*
 * Carries out merge edits between the two sides of a comparison, working from the rows recorded in
 * the sections of the last comparison. CopySections and InsertSection first check with
 * SectionStillCompared that every row still has a compare flag. They then build the text with
 * RowsText, which skips ghost rows, and apply it to the destination inside an undo group.
 * ReplaceRows and the end-of-side branches turn a row range into a text range and add a line
 * ending where inserted text would otherwise run into the next real row. The remaining functions
 * navigate sections, choose a scroll position, swap sides and fill a filtered read-only display
 * buffer.
 */
#include "textcompare/TextMerge.h"

#include <algorithm>

#include "textcompare/TextCompareObject.h"

namespace vl {
namespace {

// These pick the left or right field of a section, so one code path serves both copy directions.
int FirstRow(const CTextDiffSection& s, bool left) { return left ? s.firstLeftRow : s.firstRightRow; }
int LastRow(const CTextDiffSection& s, bool left) { return left ? s.lastLeftRow : s.lastRightRow; }
int GhostStart(const CTextDiffSection& s, bool left) {
    return left ? s.leftGhostStart : s.rightGhostStart;
}

// Either '\n' or '\r' counts, so text ending in a bare carriage return is not given a second
// ending.
bool EndsWithLineBreak(const std::string& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// The real rows first..last of a side with their own line endings.
std::string RowsText(const CTextCompareObject& side, int first, int last) {
    std::string text;
    // The loop is clamped to 0 and to LineCount, so a range reaching past either end yields only
    // the existing rows, and an empty range with last < first yields nothing.
    for (int row = std::max(first, 0); row <= last && row < side.LineCount(); ++row) {
        const CSyntaxTextLine* line = side.LineRecord(row);
        if (!(line->Flags() & kLineGhost)) text.append(line->TextWithEnding());
    }
    return text;
}

// Whether a real row stands below the row.
bool RealRowBelow(const CTextCompareObject& side, int row) {
    // The comparison is strict: when row is itself the last real row, no real row follows it.
    return side.LastRealRow() > row;
}

// Puts the text where rows first..last of the side are, as edits of the open group.
void ReplaceRows(CTextCompareObject& side, int first, int last, std::string text,
                 CEditView* view) {
    const int rows = side.LineCount();
    first = std::clamp(first, 0, rows - 1);
    TextPosition end;
    // The end is the start of the row after last, so last's own line ending is removed too; when
    // last is the final row, there is no such row and the end of that row's text is used instead.
    if (last + 1 < rows)
        end = {0, last + 1};
    else
        end = {side.LineRecord(rows - 1)->Length(), rows - 1};
    // Lines that end without a line break must not run into the real row that follows them.
    if (!text.empty() && !EndsWithLineBreak(text) && RealRowBelow(side, last))
        text += side.GetLineEndingText();
    // An empty range is not deleted; the insertion then goes at the start of first, where the
    // removed rows began.
    if (end != TextPosition{0, first}) (void)side.DeleteRange(view, {0, first}, end, 0, true);
    if (!text.empty()) (void)side.InsertTextAt(view, {0, first}, text, nullptr, 0, true);
}

}  // namespace

// Stops at the first row on either side whose record is null or whose compare flags are all clear;
// a side with no rows in the section (last < first) passes.
bool SectionStillCompared(const CTextCompareObject& left, const CTextCompareObject& right,
                          const CTextDiffSection& section) {
    for (const CTextCompareObject* side : {&left, &right}) {
        const bool isLeft = side == &left;
        for (int row = FirstRow(section, isLeft); row <= LastRow(section, isLeft); ++row) {
            const CSyntaxTextLine* line = side->LineRecord(row);
            if (!line || !(line->Flags() & kLineCompareFlags)) return false;
        }
    }
    return true;
}

std::string SectionText(const CTextCompareObject& side, const CTextDiffSection& section,
                        bool leftSide) {
    return RowsText(side, FirstRow(section, leftSide), LastRow(section, leftSide));
}

bool CopySections(CTextCompareObject& left, CTextCompareObject& right,
                  const CTextDiffSectionList& sections, int first, int last, bool fromLeft,
                  CEditView* view) {
    // First and last are clipped to the list, and every section is checked before any edit, so a
    // failure leaves both sides untouched; a range that is empty after clipping is a success with
    // no edit.
    first = std::max(first, 0);
    last = std::min(last, sections.GetLastIndex());
    for (int i = first; i <= last; ++i)
        if (!SectionStillCompared(left, right, sections.GetAt(i))) return false;
    if (first > last) return true;
    CTextCompareObject& source = fromLeft ? left : right;
    CTextCompareObject& destination = fromLeft ? right : left;
    // The rows from the first section to the last become, in one replacement, the source's rows
    // of each section and the destination's own rows between them. Copying the sections one by
    // one from the last to the first gives the same text, but moves the rows after each of them
    // twice: on a long file with many differences that is far slower.
    const int firstRow = FirstRow(sections.GetAt(first), fromLeft);
    const int lastRow = LastRow(sections.GetAt(last), fromLeft);
    // For example, with sections at rows 3..5 and 9..10, where the first has source ghost rows
    // from row 5, the text is source rows 3..4, destination rows 6..8 and source rows 9..10, and
    // it replaces rows 3..10.
    std::string text;
    int row = firstRow;
    for (int i = first; i <= last; ++i) {
        const CTextDiffSection section = sections.GetAt(i);
        const int sectionFirst = FirstRow(section, fromLeft);
        // This adds the destination's own rows between the previous section and this one; for the
        // first section, row equals sectionFirst, so nothing is added.
        text += RowsText(destination, row, sectionFirst - 1);
        const int ghostStart = GhostStart(section, fromLeft);
        // A ghost start of -1 means the section has no ghost rows and is copied whole; otherwise
        // copying stops before the first ghost row.
        text += RowsText(source, sectionFirst,
                         ghostStart >= 0 ? ghostStart - 1 : LastRow(section, fromLeft));
        row = LastRow(section, fromLeft) + 1;
    }
    // The replacement is undone as one step, and only a group that this call opened is closed.
    const bool opened = destination.OpenUndoGroup(false);
    ReplaceRows(destination, firstRow, lastRow, std::move(text), view);
    if (opened) destination.CloseUndoGroup(view);
    return true;
}

bool InsertSection(CTextCompareObject& left, CTextCompareObject& right,
                   const CTextDiffSection& section, bool fromLeft, CEditView* view) {
    if (!SectionStillCompared(left, right, section)) return false;
    CTextCompareObject& source = fromLeft ? left : right;
    CTextCompareObject& destination = fromLeft ? right : left;
    std::string text = SectionText(source, section, fromLeft);
    // If the source's rows are all ghost rows, the text is empty; nothing is inserted, but the
    // call still succeeds.
    if (text.empty()) return true;
    // The text goes in at the row after the destination's own rows of the section.
    const int row = LastRow(section, !fromLeft) + 1;
    const bool opened = destination.OpenUndoGroup(false);
    if (row < destination.LineCount()) {
        // Text without a final break would join the row it is inserted before, so an ending is
        // added unless that row is a ghost row.
        if (!EndsWithLineBreak(text) && !destination.IsGhostRow(row))
            text += destination.GetLineEndingText();
        (void)destination.InsertTextAt(view, {0, row}, text, nullptr, 0, true);
    } else {
        // After the side's last row: the text starts a line of its own.
        const int lastRow = destination.LineCount() - 1;
        const CSyntaxTextLine* line = destination.LineRecord(lastRow);
        // The text is appended to the end of the last row; a real last row needs a line ending
        // first so the text starts its own line, but after a ghost last row none is added.
        if (!(line->Flags() & kLineGhost)) text = destination.GetLineEndingText() + text;
        (void)destination.InsertTextAt(view, {line->Length(), lastRow}, text, nullptr, 0, true);
    }
    if (opened) destination.CloseUndoGroup(view);
    return true;
}

bool DeleteSectionRows(CTextCompareObject& side, const CTextDiffSection& section, bool leftSide,
                       CEditView* view) {
    const int first = FirstRow(section, leftSide);
    const int last = LastRow(section, leftSide);
    // The call fails without editing when first lies outside the side's rows; last is not checked
    // here.
    if (first < 0 || first >= side.LineCount()) return false;
    const TextPosition end = last + 1 < side.LineCount()
                                 ? TextPosition{0, last + 1}
                                 : TextPosition{side.LineRecord(side.LineCount() - 1)->Length(),
                                                side.LineCount() - 1};
    return side.DeleteRange(view, {0, first}, end, 0, true);
}

bool CopySelection(const CTextCompareObject& source, TextPosition start, TextPosition end,
                   CTextCompareObject& destination, TextPosition destinationStart,
                   TextPosition destinationEnd, CEditView* view) {
    std::string text;
    source.CopyRangeWithStyle(start, end, &text, LineEndingStyle::Unspecified);
    const int lastRow = destination.LineCount() - 1;
    // Only the line is clamped to the destination's rows; the column is passed on as given.
    destinationStart.line = std::clamp(destinationStart.line, 0, lastRow);
    destinationEnd.line = std::clamp(destinationEnd.line, 0, lastRow);
    const bool opened = destination.OpenUndoGroup(false);
    bool done = true;
    // An empty destination range skips the delete, a failed delete skips the insert, and the undo
    // group is closed either way.
    if (destinationEnd != destinationStart)
        done = destination.DeleteRange(view, destinationStart, destinationEnd, 0, true);
    if (done && !text.empty())
        done = destination.InsertTextAt(view, destinationStart, text, nullptr, 0, true);
    if (opened) destination.CloseUndoGroup(view);
    return done;
}

void SectionsWithinRows(const CTextDiffSectionList& sections, int firstRow, int lastRow,
                        int* first, int* last) {
    *first = 0;
    *last = -1;
    // This starts at the first changed section beginning at or after firstRow and extends while
    // sections end by lastRow; trivial sections within the run are included, and if the first one
    // already ends after lastRow, last becomes first - 1.
    int i = sections.FindNextChanged(firstRow);
    if (i < 0) return;
    *first = i;
    while (i < sections.GetCount() && sections.GetAt(i).lastLeftRow <= lastRow) ++i;
    *last = i - 1;
}

int NextDifference(const CTextDiffSectionList& sections, int current, int caretRow) {
    if (current < 0) return sections.FindNextChanged(caretRow);
    // With a current section, the index moves by one, onto trivial sections too; at the last index
    // it stays put.
    return current + 1 < sections.GetCount() ? current + 1 : current;
}

int PreviousDifference(const CTextDiffSectionList& sections, int current, int caretRow) {
    if (current < 0) return sections.FindPreviousChanged(caretRow);
    return current > 0 ? current - 1 : current;
}

int ScrollTopForSection(const CTextDiffSection& section, int topRow, int visibleRows) {
    const int first = section.firstLeftRow;
    const int last = section.lastLeftRow;
    // For example, with topRow 100 and visibleRows 30, bottom is 129: a section at rows 110..120
    // lies 10 below the top and 9 above the bottom, giving -1, while one at rows 102..104 lies
    // only 2 below the top, so the top becomes 97.
    const int bottom = topRow + visibleRows - 1;
    const bool wellInside =
        first - topRow >= 5 && bottom - last > 3 && last - first + 1 <= visibleRows;
    return wellInside ? -1 : std::max(0, first - 5);
}

// The swap goes through SetAt, which keeps the trivial count unchanged because kind is untouched;
// the two line-feed flags are exchanged as well.
void SwapSectionSides(CTextDiffSectionList& sections) {
    for (int i = 0; i < sections.GetCount(); ++i) {
        CTextDiffSection s = sections.GetAt(i);
        std::swap(s.firstLeftLine, s.firstRightLine);
        std::swap(s.lastLeftLine, s.lastRightLine);
        std::swap(s.firstLeftRow, s.firstRightRow);
        std::swap(s.lastLeftRow, s.lastRightRow);
        std::swap(s.leftGhostStart, s.rightGhostStart);
        sections.SetAt(i, s);
    }
    sections.SetEndsWithoutLineFeed(sections.RightEndsWithoutLineFeed(),
                                    sections.LeftEndsWithoutLineFeed());
}

void FillDisplayBuffer(const CTextCompareObject& side, int filter, CSyntaxEditContext& display) {
    // Every filter starts from an empty buffer with the side's line-ending style, parser and tab
    // width; for filter 0 or any value other than 1 and 2, that is all it gets.
    display.StartEmpty(side.GetLineEndingStyle());
    display.AttachParser(side.Parser());
    display.SetTabWidth(side.TabWidth());
    if (filter == kShowIdentical || filter == kShowDifferent) {
        int stored = 0;
        for (int row = 0; row < side.LineCount(); ++row) {
            const CSyntaxTextLine* line = side.LineRecord(row);
            const bool flagged = (line->Flags() & kLineCompareFlags) != 0;
            // A row is kept when having a compare flag matches the filter: kShowDifferent keeps
            // flagged rows, kShowIdentical unflagged ones.
            if (flagged != (filter == kShowDifferent)) continue;
            display.StoreLine(line->TextWithEnding(), stored);
            for (uint32_t bit : {kLineGhost, kLineChanged, kLineTrivial, kLineUnique, kLineBookmark})
                if (line->Flags() & bit) display.MarkLine(stored, bit, true, false, false);
            ++stored;
        }
        // The empty line the buffer started with stays last only when nothing was shown.
        if (stored > 0) display.DropLines(stored, 1);
    }
    display.SetReadOnlyFlag(true);
}

}  // namespace vl
