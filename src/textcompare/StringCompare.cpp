/*
 * Finds the inline differences between two lines in three stages. Compare splits each line into
 * words: runs of non-whitespace, with each punctuation character a word of its own when
 * splitAtPunctuation is set. It walks both word lists in step. Where the current words differ, it
 * asks NextMatch for the nearest equal pair and records what lies before that pair as one
 * difference; in exact whitespace mode the stretches between matched words are also compared byte
 * for byte. Bytes after the last matched words go to CompareEnds, touching differences are joined,
 * and Narrow then shrinks each difference to the characters that really disagree. m_left, m_right
 * and both word lists are set by Compare and read by every later step.
 */
#include "textcompare/StringCompare.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Utf8.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

// Lines whose word lists would take longer than this many word comparisons to match are
// reported as one difference from their first unmatched words on: a minified file of one huge
// line must not stall the pane.
constexpr long long kMostWordPairs = 1LL << 22;

// Only ASCII bytes are tested, so a lead or continuation byte of a UTF-8 character is never taken
// for whitespace, whatever the locale says.
bool IsSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && std::isspace(byte);
}

// strchr also finds the string's terminating zero, so without the first test a zero byte would
// count as punctuation.
bool IsPunctuation(char c) {
    return c != '\0' && std::strchr("()*+,-./:;<=>[]{}", c) != nullptr;
}

// Case is folded only for ASCII bytes and only when matchCase is off; bytes of multibyte
// characters pass through unchanged.
char Folded(char c, bool matchCase) {
    const auto byte = static_cast<unsigned char>(c);
    return matchCase || byte >= 0x80 ? c : static_cast<char>(std::toupper(byte));
}

// Bytes of the character at `at`; a malformed sequence counts byte by byte.
int CharLength(std::string_view line, int at) {
    const char* p = line.data() + at;
    if (static_cast<unsigned char>(*p) < 0x80) return 1;
    const Utf8Char c = DecodeUtf8(p, line.data() + line.size());
    return c.valid ? c.length : 1;
}

// Start of the character that ends just before `end`.
int CharStartBefore(std::string_view line, int end, int floor) {
    // Steps back over at most three continuation bytes, never below floor. The found start is
    // accepted only if the character decoded there ends exactly at end; otherwise the single byte
    // before end is taken. For a two-byte character at offsets 4 and 5 and end 6, start moves from
    // 5 to 4, CharLength(4) is 2, and 4 is returned.
    int start = end - 1;
    for (int back = 0; back < 3 && start > floor &&
                       (static_cast<unsigned char>(line[static_cast<size_t>(start)]) & 0xC0) == 0x80;
         ++back)
        --start;
    return start + CharLength(line, start) == end ? start : end - 1;
}

}  // namespace

CStringCompareSettings StringCompareSettingsFromMethods(uint32_t methods, bool narrow) {
    CStringCompareSettings settings;
    // whitespaceInsensitive is set when any bit of kTextLowMethods is present; splitAtPunctuation
    // keeps its default of true.
    settings.matchCase = (methods & kTextIgnoreCase) == 0;
    settings.whitespaceInsensitive = (methods & kTextLowMethods) != 0;
    settings.ignoreSpaceDifferences = (methods & kTextIgnoreSpaceDifferences) != 0;
    settings.narrowToCharacters = narrow;
    return settings;
}

std::vector<CStringCompare::CWord> CStringCompare::Words(std::string_view line) const {
    std::vector<CWord> words;
    const int length = static_cast<int>(line.size());
    const auto separates = [this](char c) {
        return IsSpace(c) || (m_settings.splitAtPunctuation && IsPunctuation(c));
    };
    for (int at = 0; at < length;) {
        const char c = line[static_cast<size_t>(at)];
        if (IsSpace(c)) {
            ++at;
            continue;
        }
        CWord word{at, at, 0};
        int end = at + 1;
        // A punctuation character forms a one-byte word; any other word runs until whitespace or,
        // when splitting, punctuation, so "a+b" gives the words a, +, b.
        if (!(m_settings.splitAtPunctuation && IsPunctuation(c))) {
            while (end < length && !separates(line[static_cast<size_t>(end)]))
                ++end;
        }
        word.last = end - 1;
        // FNV-1a over the folded bytes, so under ignore-case words that differ only in ASCII case
        // hash alike.
        uint32_t hash = 2166136261u;
        for (int k = at; k < end; ++k)
            hash = (hash ^ static_cast<unsigned char>(
                               Folded(line[static_cast<size_t>(k)], m_settings.matchCase))) *
                   16777619u;
        word.hash = hash;
        words.push_back(word);
        at = end;
    }
    return words;
}

bool CStringCompare::SameWord(const CWord& a, const CWord& b) const {
    // Hash and length reject most pairs cheaply; the byte loop then decides, so a hash collision
    // never makes a false match.
    if (a.hash != b.hash || a.last - a.first != b.last - b.first) return false;
    for (int k = 0; k <= a.last - a.first; ++k) {
        if (Folded(m_left[static_cast<size_t>(a.first + k)], m_settings.matchCase) !=
            Folded(m_right[static_cast<size_t>(b.first + k)], m_settings.matchCase))
            return false;
    }
    return true;
}

// Two candidates are sought: the first left word from i that equals some right word from j (pair
// i', k), and the first right word from j that equals some left word from i' on (pair m, j'). When
// the first exists the second does too, because right word k qualifies. The scans are quadratic in
// words, which is why Compare guards them with kMostWordPairs.
bool CStringCompare::NextMatch(int i, int j, int* matchLeft, int* matchRight) const {
    const int leftCount = static_cast<int>(m_leftWords.size());
    const int rightCount = static_cast<int>(m_rightWords.size());
    // The first left word that some right word from j on equals...
    int k = -1;
    for (; i < leftCount && k < 0; ++i) {
        for (int r = j; r < rightCount; ++r) {
            if (SameWord(m_leftWords[static_cast<size_t>(i)], m_rightWords[static_cast<size_t>(r)])) {
                k = r;
                break;
            }
        }
        if (k >= 0) break;
    }
    // ...and the first right word that some left word from there on equals.
    int m = -1;
    for (; j < rightCount && m < 0; ++j) {
        for (int l = i; l < leftCount; ++l) {
            if (SameWord(m_leftWords[static_cast<size_t>(l)], m_rightWords[static_cast<size_t>(j)])) {
                m = l;
                break;
            }
        }
        if (m >= 0) break;
    }
    if (k < 0 && m < 0) return false;
    bool takeK = m < 0;
    // i and j now hold the words the two scans stopped at, and the pair that skips fewer bytes
    // wins, ties going to (i', k). Take left "A B C" against right "C A" from i = j = 0: rightSpan
    // is 2 - 0 = 2 and leftSpan is 4 - 0 = 4, so A pairs with A and the right C becomes the
    // difference.
    if (k >= 0 && m >= 0) {
        const int rightSpan = m_rightWords[static_cast<size_t>(k)].last -
                              m_rightWords[static_cast<size_t>(j)].first;
        const int leftSpan = m_leftWords[static_cast<size_t>(m)].last -
                             m_leftWords[static_cast<size_t>(i)].first;
        takeK = rightSpan <= leftSpan;
    }
    if (takeK) {
        *matchLeft = i;
        *matchRight = k;
    } else {
        *matchLeft = m;
        *matchRight = j;
    }
    return true;
}

void CStringCompare::Record(int firstLeft, int firstRight, int lastLeft, int lastRight) {
    // A last offset below first - 1 is raised to it, so an empty side always ends up in the last =
    // first - 1 form.
    m_differences.push_back({firstLeft, firstRight, std::max(lastLeft, firstLeft - 1),
                             std::max(lastRight, firstRight - 1)});
}

// Used only in exact whitespace mode: leading and trailing bytes common to both stretches are
// dropped, and whatever remains is one difference. For gaps "  " and " " after a word at offset 0,
// the leading pair of spaces is dropped and the right side runs out. The difference is then left
// offset 2 against an empty right at 2.
void CStringCompare::CompareGap(int left, int leftEnd, int right, int rightEnd) {
    while (left < leftEnd && right < rightEnd &&
           m_left[static_cast<size_t>(left)] == m_right[static_cast<size_t>(right)]) {
        ++left;
        ++right;
    }
    if (left == leftEnd && right == rightEnd) return;
    int lastLeft = leftEnd - 1, lastRight = rightEnd - 1;
    while (lastLeft >= left && lastRight >= right &&
           m_left[static_cast<size_t>(lastLeft)] == m_right[static_cast<size_t>(lastRight)]) {
        --lastLeft;
        --lastRight;
    }
    Record(left, right, lastLeft, lastRight);
}

// Whitespace pairs after the last matched words are walked over, only equal ones unless
// whitespace-insensitive. Anything left on either side, whitespace included, becomes one
// difference to the end of the line, so left "x" against right "x y" records an empty left at 1
// against " y".
void CStringCompare::CompareEnds(int left, int right) {
    const int leftLength = static_cast<int>(m_left.size());
    const int rightLength = static_cast<int>(m_right.size());
    while (left < leftLength && right < rightLength) {
        const char a = m_left[static_cast<size_t>(left)];
        const char b = m_right[static_cast<size_t>(right)];
        if (!IsSpace(a) || !IsSpace(b) || (!m_settings.whitespaceInsensitive && a != b)) break;
        ++left;
        ++right;
    }
    if (left < leftLength || right < rightLength)
        Record(left, right, leftLength - 1, rightLength - 1);
}

void CStringCompare::MergeTouching() {
    std::vector<STRINGDIFFERENCE> merged;
    // Differences arrive in position order, so each one is checked only against the last merged
    // one.
    for (const STRINGDIFFERENCE& d : m_differences) {
        if (!merged.empty() && merged.back().lastLeft == d.firstLeft &&
            merged.back().lastRight == d.firstRight) {
            merged.back().lastLeft = d.lastLeft;
            merged.back().lastRight = d.lastRight;
        } else {
            merged.push_back(d);
        }
    }
    m_differences.swap(merged);
}

std::vector<STRINGDIFFERENCE> CStringCompare::Compare(std::string_view left,
                                                      std::string_view right) {
    m_left = left;
    m_right = right;
    m_leftWords = Words(left);
    m_rightWords = Words(right);
    m_differences.clear();
    const int leftCount = static_cast<int>(m_leftWords.size());
    const int rightCount = static_cast<int>(m_rightWords.size());
    // Gaps between words are compared only in exact mode; otherwise they are never looked at, and
    // only CompareEnds sees bytes after the last words.
    const bool exact = !m_settings.whitespaceInsensitive;
    // Above kMostWordPairs NextMatch is never called, so the first pair of differing words ends
    // the matching.
    const bool affordable = static_cast<long long>(leftCount) * rightCount <= kMostWordPairs;
    int i = 0, j = 0;
    int leftEnd = 0, rightEnd = 0;  // just after the last matched words
    while (i < leftCount && j < rightCount) {
        const CWord& a = m_leftWords[static_cast<size_t>(i)];
        const CWord& b = m_rightWords[static_cast<size_t>(j)];
        // The gap is compared before the words themselves, so its difference is recorded ahead of
        // any difference starting at these words and the list stays in position order.
        if (exact) CompareGap(leftEnd, a.first, rightEnd, b.first);
        if (SameWord(a, b)) {
            leftEnd = a.last + 1;
            rightEnd = b.last + 1;
            ++i;
            ++j;
            continue;
        }
        int mi = 0, mj = 0;
        // Without an affordable or existing next match, everything from the current words to the
        // last word of each line is one difference and the loop ends.
        if (!affordable || !NextMatch(i, j, &mi, &mj)) {
            Record(a.first, b.first, m_leftWords.back().last, m_rightWords.back().last);
            leftEnd = m_leftWords.back().last + 1;
            rightEnd = m_rightWords.back().last + 1;
            i = leftCount;
            j = rightCount;
            break;
        }
        const CWord& matchA = m_leftWords[static_cast<size_t>(mi)];
        const CWord& matchB = m_rightWords[static_cast<size_t>(mj)];
        int lastLeft, lastRight;
        // The difference ends just before the matched words, moved back over bytes the two lines
        // share but stopping at the last byte of the word before the match; Record raises it again
        // when that word was already matched.
        if (exact) {
            lastLeft = matchA.first - 1;
            lastRight = matchB.first - 1;
            const int floorLeft = mi > 0 ? m_leftWords[static_cast<size_t>(mi - 1)].last : -1;
            const int floorRight = mj > 0 ? m_rightWords[static_cast<size_t>(mj - 1)].last : -1;
            while (lastLeft > floorLeft && lastRight > floorRight &&
                   left[static_cast<size_t>(lastLeft)] == right[static_cast<size_t>(lastRight)]) {
                --lastLeft;
                --lastRight;
            }
        } else {
            lastLeft = mi > 0 ? m_leftWords[static_cast<size_t>(mi - 1)].last + 1 : -1;
            lastRight = mj > 0 ? m_rightWords[static_cast<size_t>(mj - 1)].last + 1 : -1;
        }
        Record(a.first, b.first, lastLeft, lastRight);
        leftEnd = matchA.last + 1;
        rightEnd = matchB.last + 1;
        // Matching resumes after the matched pair; the gap that follows it is compared at the top
        // of the loop.
        i = mi + 1;
        j = mj + 1;
    }
    CompareEnds(leftEnd, rightEnd);
    MergeTouching();
    // Narrowing follows merging, so a joined difference is narrowed as a whole.
    if (m_settings.narrowToCharacters) {
        for (STRINGDIFFERENCE& d : m_differences) Narrow(d);
    }
    return m_differences;
}

void CStringCompare::Narrow(STRINGDIFFERENCE& d) const {
    const bool leftEmpty = d.lastLeft < d.firstLeft;
    const bool rightEmpty = d.lastRight < d.firstRight;
    if (leftEmpty || rightEmpty) return;
    const bool insensitive = m_settings.whitespaceInsensitive;
    // Half-open stretches [l, lEnd) and [r, rEnd).
    int l = d.firstLeft, lEnd = d.lastLeft + 1;
    int r = d.firstRight, rEnd = d.lastRight + 1;
    const auto at = [](std::string_view s, int i) { return s[static_cast<size_t>(i)]; };
    // Leading whitespace is dropped entirely, but trailing whitespace only down to one remaining
    // byte.
    if (insensitive) {
        while (l < lEnd && IsSpace(at(m_left, l))) ++l;
        while (r < rEnd && IsSpace(at(m_right, r))) ++r;
        while (lEnd > l + 1 && IsSpace(at(m_left, lEnd - 1))) --lEnd;
        while (rEnd > r + 1 && IsSpace(at(m_right, rEnd - 1))) --rEnd;
    }
    const auto same = [this](int a, int lengthA, int b, int lengthB) {
        // Multibyte characters compare byte for byte; only single bytes go through case folding.
        if (lengthA != lengthB) return false;
        if (lengthA > 1) return m_left.substr(static_cast<size_t>(a), static_cast<size_t>(lengthA)) ==
                                m_right.substr(static_cast<size_t>(b), static_cast<size_t>(lengthB));
        return Folded(m_left[static_cast<size_t>(a)], m_settings.matchCase) ==
               Folded(m_right[static_cast<size_t>(b)], m_settings.matchCase);
    };
    // One step of a scan; false where the stretches stop agreeing.
    const auto step = [&](int& a, int aEnd, int& b, int bEnd, bool forward) {
        const bool spaceA = IsSpace(at(m_left, forward ? a : aEnd - 1));
        const bool spaceB = IsSpace(at(m_right, forward ? b : bEnd - 1));
        // In insensitive mode a whitespace byte on either side counts as agreeing, unless
        // ignoreSpaceDifferences is set and only one side has whitespace there.
        if (!insensitive || (!spaceA && !spaceB)) {
            const int startA = forward ? a : CharStartBefore(m_left, aEnd, a);
            const int startB = forward ? b : CharStartBefore(m_right, bEnd, b);
            const int lengthA = forward ? CharLength(m_left, a) : aEnd - startA;
            const int lengthB = forward ? CharLength(m_right, b) : bEnd - startB;
            return same(startA, lengthA, startB, lengthB);
        }
        return !(m_settings.ignoreSpaceDifferences && !(spaceA && spaceB));
    };
    // After each agreeing step, insensitive mode skips whitespace runs on both sides together;
    // otherwise each side moves one character, capped so that a character cut by the stretch end
    // cannot step past it.
    while (l < lEnd && r < rEnd) {
        if (!step(l, lEnd, r, rEnd, true)) break;
        if (insensitive && (IsSpace(at(m_left, l)) || IsSpace(at(m_right, r)))) {
            while (l < lEnd && IsSpace(at(m_left, l))) ++l;
            while (r < rEnd && IsSpace(at(m_right, r))) ++r;
        } else {
            l += std::min(CharLength(m_left, l), lEnd - l);
            r += std::min(CharLength(m_right, r), rEnd - r);
        }
    }
    // The backward scan runs only while both sides have something left, and it stops at l and r,
    // so the two scans never overlap.
    if (l < lEnd && r < rEnd) {
        while (lEnd > l && rEnd > r) {
            if (!step(l, lEnd, r, rEnd, false)) break;
            if (insensitive && (IsSpace(at(m_left, lEnd - 1)) || IsSpace(at(m_right, rEnd - 1)))) {
                while (lEnd > l && IsSpace(at(m_left, lEnd - 1))) --lEnd;
                while (rEnd > r && IsSpace(at(m_right, rEnd - 1))) --rEnd;
            } else {
                lEnd = CharStartBefore(m_left, lEnd, l);
                rEnd = CharStartBefore(m_right, rEnd, r);
            }
        }
    }
    // A side with nothing left is empty at the end of its stretch.
    if (l >= lEnd) {
        // For "color" against "colour" at offset 0, the forward scan stops at r against u with l =
        // r = 4, and the backward scan takes the final r off both. The left becomes empty (first
        // 5, last 4) and the right keeps the u at 4.
        d.firstLeft = d.lastLeft + 1;
    } else {
        d.firstLeft = l;
        d.lastLeft = lEnd - 1;
    }
    if (r >= rEnd) {
        d.firstRight = d.lastRight + 1;
    } else {
        d.firstRight = r;
        d.lastRight = rEnd - 1;
    }
}

std::vector<STRINGDIFFERENCE> RowInlineDifferences(const CTextCompareObject& left,
                                                   const CTextCompareObject& right, int row,
                                                   uint32_t methods, bool narrow) {
    // A row is compared only when both sides have a line record there and both records carry
    // kLineChanged; otherwise the result is empty.
    const CSyntaxTextLine* leftLine = left.LineRecord(row);
    const CSyntaxTextLine* rightLine = right.LineRecord(row);
    if (!leftLine || !rightLine || !(leftLine->Flags() & kLineChanged) ||
        !(rightLine->Flags() & kLineChanged))
        return {};
    CStringCompare compare(StringCompareSettingsFromMethods(methods, narrow));
    return compare.Compare(leftLine->Text(), rightLine->Text());
}

bool ShowsInlineDifferences(const std::vector<STRINGDIFFERENCE>& differences, int leftLength,
                            int rightLength) {
    // More than one difference always shows and none never does. Left "abc" against an empty right
    // gives the single difference 0..2 against nothing, which is not shown.
    if (differences.size() != 1) return !differences.empty();
    const STRINGDIFFERENCE& d = differences.front();
    const bool leftWhole = d.firstLeft == 0 && d.lastLeft == leftLength - 1 && leftLength > 0;
    const bool rightWhole = d.firstRight == 0 && d.lastRight == rightLength - 1 && rightLength > 0;
    const bool leftNothing = d.lastLeft < d.firstLeft;
    const bool rightNothing = d.lastRight < d.firstRight;
    return !((leftWhole && rightNothing) || (rightWhole && leftNothing));
}

}  // namespace vl
