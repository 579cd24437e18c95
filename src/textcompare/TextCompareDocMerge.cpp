// Merging in a text comparison: copying and inserting differences, deleting, selecting and
// copying a difference's rows, Ctrl with the arrow keys, and the walk through inline
// differences.

#include "textcompare/StringCompare.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareMessages.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"

namespace vl {

// The current difference takes priority; otherwise it is the difference under the caret row.
// Callers treat a negative result as no difference.
int CTextCompareDoc::MergeSection() const {
    if (m_current >= 0) return m_current;
    return m_context.Sections().FindSectionAtRow(Caret().line);
}

// A section that no longer matches what the sides hold, for example after edits made since the
// last comparison, is refused with a request to recompare.
bool CTextCompareDoc::CheckMerge(const CTextDiffSection& section) {
    if (SectionStillCompared(*m_sides[0], *m_sides[1], section)) return true;
    UI().MessageBox(kCannotMergeMessage, kOk, kIconError);
    return false;
}

void CTextCompareDoc::FinishMerge() {
    // The section indexes are stale after an edit, so the current difference is dropped before the
    // new comparison rebuilds the list.
    m_current = -1;
    Compare();
}

bool CTextCompareDoc::CopySectionRange(int first, int last, bool toLeft) {
    const CTextDiffSectionList& sections = m_context.Sections();
    // Every section is checked before anything is edited, so one stale section refuses the whole
    // range and nothing is copied.
    for (int i = first; i <= last; ++i)
        if (!CheckMerge(sections.GetAt(i))) return false;
    CTextCompareView* destination = Pane(toLeft ? 0 : 1);
    // While m_merging is set, Compare does nothing, so the edit notifications raised during the
    // copy cannot compare halfway through; FinishMerge compares once afterwards.
    m_merging = true;
    const bool copied = CopySections(*m_sides[0], *m_sides[1], sections, first, last, !toLeft,
                                     destination ? destination->BufferView() : nullptr);
    m_merging = false;
    FinishMerge();
    return copied;
}

void CTextCompareDoc::CopyDifference(bool toLeft, bool thenNext) {
    CTextCompareView* source = Pane(toLeft ? 1 : 0);
    CTextCompareView* destination = Pane(toLeft ? 0 : 1);
    TextPosition start, end;
    if (source && source->GetSelection(&start, &end) && start != end) {
        // A selection replaces the same range, or the other pane's own selection; the edit is
        // then compared again like any other.
        TextPosition to = start, toEnd = end;
        // A non-empty selection in the destination is replaced. Otherwise to and toEnd are reset,
        // because GetSelection may have filled them with an empty selection, and the same range is
        // replaced.
        if (destination && destination->GetSelection(&to, &toEnd) && to != toEnd) {
        } else {
            to = start;
            toEnd = end;
        }
        (void)CopySelection(*m_sides[toLeft ? 1 : 0], start, end, *m_sides[toLeft ? 0 : 1], to,
                            toEnd, destination ? destination->BufferView() : nullptr);
        return;
    }
    const int index = MergeSection();
    if (index < 0) return;
    // Only a successful copy moves on. FinishMerge has already cleared the current difference, so
    // the next move starts from the caret.
    if (CopySectionRange(index, index, toLeft) && thenNext) GoToNextDifference();
}

void CTextCompareDoc::CopyAll(bool toLeft) {
    // Copies every difference, 0 to count - 1, as one undo group. With no differences nothing
    // happens.
    if (DifferenceCount() > 0) CopySectionRange(0, DifferenceCount() - 1, toLeft);
}

bool CTextCompareDoc::CopySection(int index, bool toLeft) {
    // The merging bar's buttons come here directly, past the commands' enable rules.
    if (index < 0 || index >= DifferenceCount() || m_filter != kShowAll ||
        IsSideReadOnly(toLeft ? 0 : 1))
        return false;
    return CopySectionRange(index, index, toLeft);
}

void CTextCompareDoc::InsertDifference(bool toLeft) {
    const int index = MergeSection();
    if (index < 0) return;
    // The section is taken by value before the sides are edited.
    const CTextDiffSection section = m_context.Sections().GetAt(index);
    if (!CheckMerge(section)) return;
    CTextCompareView* destination = Pane(toLeft ? 0 : 1);
    m_merging = true;
    (void)InsertSection(*m_sides[0], *m_sides[1], section, !toLeft,
                        destination ? destination->BufferView() : nullptr);
    m_merging = false;
    FinishMerge();
}

void CTextCompareDoc::DeleteDifferentBlock() {
    CTextCompareView* pane = ActivePane();
    // The active pane's side decides which rows of the current difference are deleted. No
    // recomparison happens here; the deletion is reported like any other edit.
    if (m_current < 0 || !pane) return;
    (void)DeleteSectionRows(*m_sides[pane->Side()], m_context.Sections().GetAt(m_current),
                            pane->Side() == 0, pane->BufferView());
}

void CTextCompareDoc::SelectDifferentBlock() {
    CTextCompareView* pane = ActivePane();
    if (m_current < 0 || !pane) return;
    const CTextDiffSection section = m_context.Sections().GetAt(m_current);
    const CTextCompareObject& side = *m_sides[pane->Side()];
    const int first = pane->Side() == 0 ? section.firstLeftRow : section.firstRightRow;
    const int last = pane->Side() == 0 ? section.lastLeftRow : section.lastRightRow;
    // The selection ends at the start of the row after the block, so the last line break is
    // included. For rows 3 to 5 of a 10-row side the end is {0, 6}. When the block ends on the
    // final row, for rows 8 to 9, the end is {length of row 9, 9}.
    const TextPosition end = last + 1 < side.LineCount()
                                 ? TextPosition{0, last + 1}
                                 : TextPosition{side.LineRecord(side.LineCount() - 1)->Length(),
                                                side.LineCount() - 1};
    pane->SetSelection({0, first}, end);
}

void CTextCompareDoc::CopyDifferentBlock() {
    CTextCompareView* pane = ActivePane();
    if (m_current < 0 || !pane) return;
    // The clipboard gets the text of the current difference's rows on the active pane's side.
    UI().SetClipboardText(SectionText(*m_sides[pane->Side()],
                                      m_context.Sections().GetAt(m_current), pane->Side() == 0));
}

bool CTextCompareDoc::HandleControlArrow(int side, int key, bool alt) {
    // Up and down move between differences whether or not Alt is held. Left and right copy toward
    // that side, and any other key is left unused.
    switch (key) {
    case kArrowUp:
        GoToPreviousDifference();
        return true;
    case kArrowDown:
        GoToNextDifference();
        return true;
    case kArrowLeft:
    case kArrowRight:
        break;
    default:
        return false;
    }
    const bool toLeft = key == kArrowLeft;
    // The keys merge under the same rule as the merge commands: not while a filter shows copies
    // of the rows, nor into a read-only side.
    if (m_filter != kShowAll || IsSideReadOnly(toLeft ? 0 : 1)) return true;
    bool copied = false;
    if (m_current >= 0) {
        copied = CopySectionRange(m_current, m_current, toLeft);
    } else {
        // The differences wholly within a selection of several rows.
        CTextCompareView* pane = Pane(side);
        TextPosition start, end;
        // The selection must span more than one line. first = 0 and last = -1 form an empty range,
        // which stays empty when no section lies wholly inside the rows.
        if (!pane || !pane->GetSelection(&start, &end) || start.line == end.line) return true;
        int first = 0, last = -1;
        SectionsWithinRows(m_context.Sections(), start.line, end.line, &first, &last);
        if (first <= last) copied = CopySectionRange(first, last, toLeft);
    }
    // With Alt held, the next difference becomes current, but only after a copy that succeeded.
    if (copied && alt) GoToNextDifference();
    return true;
}

// Inline differences -------------------------------------------------------------------------

bool CTextCompareDoc::TakeInlineDifference(int row, bool next, bool sameRow, int side,
                                           int column) {
    const std::vector<STRINGDIFFERENCE> differences =
        RowInlineDifferences(*m_sides[0], *m_sides[1], row, TextRequest().options, true);
    const STRINGDIFFERENCE* taken = nullptr;
    const auto first = [side](const STRINGDIFFERENCE& d) { return side ? d.firstRight : d.firstLeft; };
    const auto last = [side](const STRINGDIFFERENCE& d) { return side ? d.lastRight : d.lastLeft; };
    // On a newly visited row the first or last difference is taken. On the same row the search
    // runs from the column: with column 8, next takes the first difference starting after 8, and
    // previous skips one ending at 7 and takes one ending at 3.
    if (!sameRow) {
        if (!differences.empty()) taken = next ? &differences.front() : &differences.back();
    } else if (next) {
        for (const STRINGDIFFERENCE& d : differences)
            if (first(d) > column) {
                taken = &d;
                break;
            }
    } else {
        for (auto it = differences.rbegin(); it != differences.rend(); ++it)
            if (last(*it) != -1 && last(*it) < column - 1) {
                taken = &*it;
                break;
            }
    }
    // Empty at the very start of its line, a difference cannot be selected.
    if (!taken || taken->lastLeft == -1 || taken->lastRight == -1) return false;
    // The row is remembered so that the next call from this row continues from the column instead
    // of starting the row over.
    m_inlineRow = row;
    if (CTextCompareView* left = Pane(0))
        left->SetSelection({taken->firstLeft, row}, {taken->lastLeft + 1, row});
    if (CTextCompareView* right = Pane(1))
        right->SetSelection({taken->firstRight, row}, {taken->lastRight + 1, row});
    return true;
}

void CTextCompareDoc::GoToInlineDifference(bool next) {
    CTextCompareView* pane = ActivePane();
    if (!pane) return;
    const TextPosition caret = pane->GetCaret();
    const int side = pane->Side();
    // sameRow compares the caret row with the row of the previous call. The row is then recorded
    // even when nothing on it is found, so the next call continues from the column.
    const bool sameRow = caret.line == m_inlineRow;
    m_inlineRow = caret.line;
    if (TakeInlineDifference(caret.line, next, sameRow, side, caret.character)) return;
    const CTextCompareObject& rows = *m_sides[side];
    // The following or preceding rows are searched one at a time; only rows flagged kLineChanged
    // are tried, each from its first or last difference.
    for (int row = caret.line + (next ? 1 : -1); row >= 0 && row < rows.LineCount();
         row += next ? 1 : -1) {
        if (!(rows.LineRecord(row)->Flags() & kLineChanged)) continue;
        if (TakeInlineDifference(row, next, false, side, 0)) return;
    }
    // No row in that direction holds a difference that can be selected.
    UI().MessageBox(next ? kNextInlineNotFound : kPreviousInlineNotFound, kOk, kIconInformation);
}

}  // namespace vl
