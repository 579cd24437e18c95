#pragma once
// The ordered differences of a text comparison, as the engine delivers them and as the aligned
// model, the views and the reports read them.

#include "textcompare/TextDiffSection.h"

#include <vector>

namespace vl {

class CTextDiffSectionList : public CTextDiffReceiver {
public:
    void Clear();
    void Append(const CTextDiffSection& section);
    // A zeroed section when index is out of range.
    CTextDiffSection GetAt(int index) const;
    void SetAt(int index, const CTextDiffSection& section);
    // Drops every trivial section.
    void RemoveTrivial();

    int GetCount() const { return static_cast<int>(m_sections.size()); }
    int GetLastIndex() const { return GetCount() - 1; }
    int GetTrivialCount() const { return m_trivialCount; }

    // Index of the section whose left rows hold row, or -1.
    int FindSectionAtRow(int row) const;
    // First changed section that starts at or after row, or -1.
    int FindNextChanged(int row) const;
    // Last changed section that ends at or before row, or -1.
    int FindPreviousChanged(int row) const;

    bool LeftEndsWithoutLineFeed() const { return m_leftNoLineFeed; }
    bool RightEndsWithoutLineFeed() const { return m_rightNoLineFeed; }

    // CTextDiffReceiver
    void AddSection(const CTextDiffSection& section) override { Append(section); }
    void SetEndsWithoutLineFeed(bool left, bool right) override;

private:
    std::vector<CTextDiffSection> m_sections;
    int m_trivialCount = 0;
    bool m_leftNoLineFeed = false;
    bool m_rightNoLineFeed = false;
};

}  // namespace vl
