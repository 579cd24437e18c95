#pragma once
// Which parts of two lines differ: the words of both lines are matched in order, and what stays
// unmatched is reported as inline differences, optionally narrowed to the characters that really
// differ. The panes highlight them; the navigation commands walk from one to the next.
//
//     CStringCompare compare(StringCompareSettingsFromMethods(methods, /*narrow=*/true));
//     for (const STRINGDIFFERENCE& d : compare.Compare(leftLine, rightLine)) ...

#include <cstdint>
#include <string_view>
#include <vector>

namespace vl {

class CTextCompareObject;

// One inline difference: byte offsets into each line, last offsets inclusive. A side that has
// nothing in it has last = first - 1.
struct STRINGDIFFERENCE {
    int firstLeft = 0;
    int firstRight = 0;
    int lastLeft = -1;
    int lastRight = -1;
    friend bool operator==(const STRINGDIFFERENCE&, const STRINGDIFFERENCE&) = default;
};

struct CStringCompareSettings {
    bool matchCase = true;
    // Whitespace counts for nothing between words.
    bool whitespaceInsensitive = false;
    // With whitespaceInsensitive: a run of whitespace still differs from no whitespace.
    bool ignoreSpaceDifferences = false;
    bool splitAtPunctuation = true;
    bool narrowToCharacters = true;
};

// The settings for two lines of a comparison with this methods word.
CStringCompareSettings StringCompareSettingsFromMethods(uint32_t methods, bool narrow);

class CStringCompare {
public:
    struct CWord {
        int first = 0;
        int last = 0;  // inclusive
        uint32_t hash = 0;
    };

    explicit CStringCompare(CStringCompareSettings settings) : m_settings(settings) {}

    // The differences in order of position; empty when the lines are equal under the settings.
    std::vector<STRINGDIFFERENCE> Compare(std::string_view left, std::string_view right);

private:
    std::vector<CWord> Words(std::string_view line) const;
    bool SameWord(const CWord& a, const CWord& b) const;
    // The next pair of equal words from (i, j); false when there is none.
    bool NextMatch(int i, int j, int* matchLeft, int* matchRight) const;
    void Record(int firstLeft, int firstRight, int lastLeft, int lastRight);
    // The difference in the stretch between the previous words and the current ones.
    void CompareGap(int left, int leftEnd, int right, int rightEnd);
    void CompareEnds(int left, int right);
    void MergeTouching();
    void Narrow(STRINGDIFFERENCE& difference) const;

    CStringCompareSettings m_settings;
    std::string_view m_left;
    std::string_view m_right;
    std::vector<CWord> m_leftWords;
    std::vector<CWord> m_rightWords;
    std::vector<STRINGDIFFERENCE> m_differences;
};

// The inline differences of a row of a text comparison: empty unless the row is a changed row
// (a real line on both sides that differs).
std::vector<STRINGDIFFERENCE> RowInlineDifferences(const CTextCompareObject& left,
                                                   const CTextCompareObject& right, int row,
                                                   uint32_t methods, bool narrow);

// Whether a pane shows the differences: not when the only one is a whole line against nothing.
bool ShowsInlineDifferences(const std::vector<STRINGDIFFERENCE>& differences, int leftLength,
                            int rightLength);

}  // namespace vl
