/*
 * Carries one text comparison from the engine's line ranges to aligned, flagged rows on both side
 * objects. Run fixes the order: compare into m_sections, widen the last section for a line-break
 * difference at the end, drop old ghost rows, then Align. Align turns each section's line ranges
 * into facing row ranges, has each side object place its ghost rows and flags, drops trivial
 * sections and looks for rows differing only in line ending. The section list, the trivial count
 * and the identical flag are the state that State and the document read afterwards.
 */
#include "textcompare/TextCompareContext.h"

#include <algorithm>
#include <vector>

#include "textcompare/TextCompare.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextMerge.h"

namespace vl {
namespace {

// Methods under which a last line with and without a line break may still count as equal.
constexpr uint32_t kEndBlindMethods = kTextLowMethods | kTextIgnoreBlankLines;

}  // namespace

CTextCompareContext::CTextCompareContext(CTextCompareObject* left, CTextCompareObject* right)
    : m_left(left), m_right(right) {}

void CTextCompareContext::SetMethods(uint32_t methods, std::string pattern) {
    m_methods = methods;
    m_pattern = std::move(pattern);
}

// Ghost rows must be gone before Align, since Align computes rows from line numbers plus ghosts it
// inserts itself; AddEndDifference must come before Align, because Align sizes rows from the
// sections' line ranges.
void CTextCompareContext::Run() {
    m_sections.Clear();
    Compare();
    AddEndDifference();
    m_left->RemoveGhostRows();
    m_right->RemoveGhostRows();
    Align();
    SetResult(State());
}

// Clears again because Compare is public and may be called without Run; m_trivialCount restarts at
// zero here and is counted up again in Align and CheckLineEndings.
bool CTextCompareContext::Compare() {
    m_sections.Clear();
    m_trivialCount = 0;
    CTextCompare engine(
        TextCompareSettingsFromMethods(m_methods, m_pattern, m_left->TabWidth()));
    // A section the engine could not store for want of memory is missing; the sides are then
    // aligned with the sections that were stored.
    (void)engine.Run(m_left->ComparableText(m_methods), m_right->ComparableText(m_methods),
                     m_sections);
    m_identical = m_sections.GetCount() == 0;
    m_compared = true;
    return true;
}

void CTextCompareContext::AddEndDifference() {
    const bool leftOpen = m_sections.LeftEndsWithoutLineFeed();
    const bool rightOpen = m_sections.RightEndsWithoutLineFeed();
    if (leftOpen == rightOpen || (m_methods & kEndBlindMethods) || m_sections.GetCount() == 0)
        return;
    CTextDiffSection last = m_sections.GetAt(m_sections.GetLastIndex());
    if (!leftOpen && last.lastLeftLine + 1 < m_left->RealLineCount())
        ++last.lastLeftLine;
    else if (!rightOpen && last.lastRightLine + 1 < m_right->RealLineCount())
        ++last.lastRightLine;
    m_sections.SetAt(m_sections.GetLastIndex(), last);
}

void CTextCompareContext::Align() {
    std::vector<SectionPlacement> left, right;
    left.reserve(static_cast<size_t>(m_sections.GetCount()));
    right.reserve(static_cast<size_t>(m_sections.GetCount()));
    int leftGhosts = 0, rightGhosts = 0;
    for (int i = 0; i < m_sections.GetCount(); ++i) {
        CTextDiffSection section = m_sections.GetAt(i);
        const int m = section.lastLeftLine - section.firstLeftLine + 1;
        const int n = section.lastRightLine - section.firstRightLine + 1;
        const int width = std::max(m, n);
        const int firstRow = section.firstLeftLine + leftGhosts;
        const bool trivial = section.kind == TextDiffKind::Trivial;
        left.push_back({section.firstLeftLine, m, n, firstRow, trivial});
        right.push_back({section.firstRightLine, n, m, firstRow, trivial});
        section.firstLeftRow = section.firstRightRow = firstRow;
        section.lastLeftRow = section.lastRightRow = firstRow + width - 1;
        section.leftGhostStart = m < n ? firstRow + m : -1;
        section.rightGhostStart = n < m ? firstRow + n : -1;
        m_sections.SetAt(i, section);
        leftGhosts += width - m;
        rightGhosts += width - n;
        if (trivial) ++m_trivialCount;
    }
    m_left->PlaceSections(left, m_left->LineCount() + leftGhosts);
    m_right->PlaceSections(right, m_right->LineCount() + rightGhosts);
    // Trivial sections are removed only after PlaceSections has marked their rows, so they keep
    // their trivial colouring and stay counted in m_trivialCount while no longer appearing as
    // differences.
    m_sections.RemoveTrivial();
    if (!(m_methods & kTextIgnoreLineEndings)) CheckLineEndings();
    // Recomputed after the trivial sections are gone, so a comparison with only trivial sections
    // counts as identical here while State reports it as similar.
    m_identical = m_sections.GetCount() == 0;
}

// Walks only the rows both sides have and skips rows that already carry compare flags; a row whose
// text matched but whose ending differs is marked trivial on both sides and counted, without
// adding a section.
void CTextCompareContext::CheckLineEndings() {
    const int rows = std::min(m_left->LineCount(), m_right->LineCount());
    for (int row = 0; row < rows; ++row) {
        const CSyntaxTextLine* left = m_left->LineRecord(row);
        const CSyntaxTextLine* right = m_right->LineRecord(row);
        if ((left->Flags() | right->Flags()) & kLineCompareFlags) continue;
        if (left->Ending() == right->Ending()) continue;
        m_left->MarkTrivial(row);
        m_right->MarkTrivial(row);
        ++m_trivialCount;
    }
}

void CTextCompareContext::SwapSides() {
    std::swap(m_left, m_right);
    SwapSectionSides(m_sections);
}

// Sections left after Align are all non-trivial, so any remaining section means different;
// otherwise the trivial count, including line-ending rows, separates similar from identical.
int CTextCompareContext::State() const {
    if (!m_compared) return kResultUnknown;
    if (m_sections.GetCount() > 0) return kResultDifferent;
    return m_trivialCount > 0 ? kResultSimilar : kResultIdentical;
}

}  // namespace vl
