/*
 * Keeps the sections of one comparison in a vector in the order they were appended. A count of
 * trivial sections is kept in step by Append, SetAt, RemoveTrivial and Clear, beside the two
 * end-without-line-feed flags that the engine sets once per run. The Find methods binary-search
 * the vector by left rows, so they rely on the sections being sorted by row and not overlapping on
 * the left side.
 */
#include "textcompare/TextDiffSectionList.h"

#include <algorithm>

namespace vl {

void CTextDiffSectionList::Clear() {
    m_sections.clear();
    m_trivialCount = 0;
    m_leftNoLineFeed = false;
    m_rightNoLineFeed = false;
}

void CTextDiffSectionList::Append(const CTextDiffSection& section) {
    m_sections.push_back(section);
    if (section.kind == TextDiffKind::Trivial) ++m_trivialCount;
}

CTextDiffSection CTextDiffSectionList::GetAt(int index) const {
    // Out of range gives a default section whose kind is None, so a caller can test the kind
    // instead of the index.
    if (index < 0 || index >= GetCount()) return CTextDiffSection{};
    return m_sections[static_cast<size_t>(index)];
}

void CTextDiffSectionList::SetAt(int index, const CTextDiffSection& section) {
    if (index < 0 || index >= GetCount()) return;
    CTextDiffSection& slot = m_sections[static_cast<size_t>(index)];
    // Bool arithmetic adjusts the count by the change: +1 when the slot becomes trivial, -1 when
    // it stops being trivial, 0 otherwise.
    m_trivialCount +=
        (section.kind == TextDiffKind::Trivial) - (slot.kind == TextDiffKind::Trivial);
    slot = section;
}

void CTextDiffSectionList::RemoveTrivial() {
    std::erase_if(m_sections,
                  [](const CTextDiffSection& s) { return s.kind == TextDiffKind::Trivial; });
    // After the erase no trivial section remains, so the count is simply zero.
    m_trivialCount = 0;
}

int CTextDiffSectionList::FindSectionAtRow(int row) const {
    // This finds the first section ending at or after row, which holds row only if it also starts
    // at or before it. For example, with sections at rows 2..4 and 8..9, row 6 finds 8..9, which
    // starts after 6, so the result is -1.
    auto it = std::partition_point(m_sections.begin(), m_sections.end(),
                                   [row](const CTextDiffSection& s) { return s.lastLeftRow < row; });
    if (it == m_sections.end() || it->firstLeftRow > row) return -1;
    return static_cast<int>(it - m_sections.begin());
}

int CTextDiffSectionList::FindNextChanged(int row) const {
    auto it = std::partition_point(m_sections.begin(), m_sections.end(),
                                   [row](const CTextDiffSection& s) { return s.firstLeftRow < row; });
    while (it != m_sections.end() && it->kind == TextDiffKind::Trivial)
        ++it;
    return it == m_sections.end() ? -1 : static_cast<int>(it - m_sections.begin());
}

int CTextDiffSectionList::FindPreviousChanged(int row) const {
    auto it = std::partition_point(m_sections.begin(), m_sections.end(),
                                   [row](const CTextDiffSection& s) { return s.lastLeftRow <= row; });
    while (it != m_sections.begin()) {
        --it;
        if (it->kind != TextDiffKind::Trivial) return static_cast<int>(it - m_sections.begin());
    }
    return -1;
}

void CTextDiffSectionList::SetEndsWithoutLineFeed(bool left, bool right) {
    m_leftNoLineFeed = left;
    m_rightNoLineFeed = right;
}

}  // namespace vl
