#pragma once
// One text comparison: runs the line difference engine over the comparable texts of two sides,
// pads both sides with ghost rows so that their rows face each other, marks every row, checks
// the line endings, and keeps the result.
//
//     CTextCompareContext context(&left, &right);
//     context.SetMethods(methods, pattern);
//     context.Run();  // compare, end difference, realign, state
//     if (context.State() == kResultDifferent) ... context.Sections() ...

#include <cstdint>
#include <string>

#include "text/CompareContext.h"
#include "textcompare/TextDiffSectionList.h"

namespace vl {

class CTextCompareObject;

class CTextCompareContext : public CCompareContext {
public:
    CTextCompareContext(CTextCompareObject* left, CTextCompareObject* right);

    void SetMethods(uint32_t methods, std::string pattern);
    uint32_t Methods() const { return m_methods; }
    const std::string& Pattern() const { return m_pattern; }
    CTextCompareObject* Left() const { return m_left; }
    CTextCompareObject* Right() const { return m_right; }

    // The whole comparison: clears the sections, compares, adds the end difference, removes the
    // old ghost rows and compare flags, realigns, and sets the state as the result.
    void Run();
    // Runs the engine over both sides into the cleared section list. Always succeeds.
    bool Compare();
    // Takes the empty last row of the side whose text ends with a line break into the last
    // section, when the other side's does not and no method hides the difference.
    void AddEndDifference();
    // Pads both sides (which hold no ghost rows) with ghost rows, marks the rows, drops the
    // trivial sections and checks the line endings.
    void Align();

    // The two sides change places: the side objects and every section's left and right values.
    void SwapSides();

    // kResultUnknown before the first comparison, then kResultIdentical, kResultSimilar (only
    // trivial differences) or kResultDifferent.
    int State() const;
    bool IsIdentical() const { return m_identical; }
    int TrivialCount() const { return m_trivialCount; }
    const CTextDiffSectionList& Sections() const { return m_sections; }
    CTextDiffSectionList& Sections() { return m_sections; }

private:
    void CheckLineEndings();

    CTextCompareObject* m_left;
    CTextCompareObject* m_right;
    uint32_t m_methods = 0;
    std::string m_pattern;
    CTextDiffSectionList m_sections;
    bool m_compared = false;
    bool m_identical = false;
    int m_trivialCount = 0;
};

}  // namespace vl
