/*
 * Compares two whole texts line by line and hands each changed section to a receiver. Run uses
 * 32-bit indexes when both inputs together fit and 64-bit ones otherwise. CLineDiffRun prepares
 * each side to end in a line feed and a zero byte, trims lines identical at both ends and assigns
 * line classes. It then discards lines that cannot match, runs the middle snake search and shifts
 * change boundaries on each side in turn. Deliver converts each change to absolute line numbers
 * and marks it trivial when blank lines or the ignore pattern account for all of its lines; the
 * text is released after hashing unless that check will read it.
 */
#include "textcompare/TextCompare.h"

#include "textcompare/ChangeScript.h"
#include "textcompare/IgnorePattern.h"
#include "textcompare/LineClasses.h"
#include "textcompare/LineDiffSides.h"
#include "textcompare/LineDiscard.h"
#include "textcompare/MiddleSnake.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string_view>

namespace vl {

CTextCompareSettings TextCompareSettingsFromMethods(uint32_t methods, const std::string& pattern,
                                                    int tabSize) {
    CTextCompareSettings settings;
    // The whitespace bits are tested in order, so ignoring all whitespace wins over ignoring space
    // differences, which wins over tab expansion.
    if (methods & kTextIgnoreAllSpace)
        settings.whitespaceMode = WhitespaceMode::AllWhitespace;
    else if (methods & kTextIgnoreSpaceDifferences)
        settings.whitespaceMode = WhitespaceMode::WhitespaceDifferences;
    else if (methods & kTextIgnoreTabExpansion)
        settings.whitespaceMode = WhitespaceMode::TabExpansion;
    settings.ignoreCase = (methods & kTextIgnoreCase) != 0;
    settings.ignoreBlankLines = (methods & kTextIgnoreBlankLines) != 0;
    // An empty pattern sets no ignore pattern, even with kTextIgnoreRegExp.
    if ((methods & kTextIgnoreRegExp) && !pattern.empty())
        settings.ignorePattern = std::make_shared<CIgnorePattern>(pattern);
    settings.tabSize = tabSize;
    return settings;
}

namespace {

using linediff::Side;

// One run of the engine over inputs whose sizes all fit in Int.
template <class Int>
class CLineDiffRun {
public:
    CLineDiffRun(const CTextCompareSettings& settings, CTextCompareInput left,
                 CTextCompareInput right)
        : m_settings(settings), m_inputs{std::move(left), std::move(right)} {
        // Sides are prepared in the constructor, so the incomplete flags are known before Run is
        // called.
        Prepare(m_sides[0], m_inputs[0]);
        Prepare(m_sides[1], m_inputs[1]);
    }

    bool LeftIncomplete() const { return m_sides[0].incomplete; }
    bool RightIncomplete() const { return m_sides[1].incomplete; }

    void Run(CTextDiffReceiver& receiver, bool& receiverFailed) {
        // The ends are trimmed on the raw text, the classes are built from it, the text may then
        // be released, and each side's changedStore is sized from side.lines before the discard
        // and search steps.
        TrimIdenticalEnds();
        const linediff::ByteTables bytes = linediff::ByteTables::ForCurrentLocale();
        Int classCount = 0;
        {
            linediff::LineRules rules{&bytes, m_settings.whitespaceMode, m_settings.ignoreCase,
                                      std::max(1, m_settings.tabSize)};
            // The block ends the life of the classes object before the text may be released below.
            linediff::CLineClasses<Int> classes(rules, m_sides[0], m_sides[1]);
            classCount = classes.Build();
        }
        // This is the same condition IsTrivialChange tests first, so IsTrivialLine never reads the
        // released text or line starts.
        if (!m_settings.ignoreBlankLines && !m_settings.ignorePattern) ReleaseText();
        for (Side<Int>& side : m_sides) side.changedStore = CLargeArray<char>(side.lines + 4);
        linediff::DiscardUnmatchableLines(m_sides[0], m_sides[1], classCount);
        Search();
        linediff::ShiftBoundaries(m_sides[0], m_sides[1]);
        linediff::ShiftBoundaries(m_sides[1], m_sides[0]);
        Deliver(receiver, receiverFailed);
    }

private:
    static void Prepare(Side<Int>& side, CTextCompareInput& input) {
        // A null input becomes an empty one, so text is never null. A missing final line feed is
        // appended and a zero is written after the end, so the buffer must have room for two bytes
        // beyond Size(); "ab" of size 2 becomes "ab\n" of length 3 with a zero at 3.
        if (!input.Data()) input = CTextCompareInput::WithSize(0);
        side.text = reinterpret_cast<unsigned char*>(input.Data());
        Int length = static_cast<Int>(input.Size());
        side.incomplete = length > 0 && side.text[length - 1] != '\n';
        if (side.incomplete) side.text[length++] = '\n';
        side.text[length] = 0;
        side.length = length;
    }

    // Without trivial changes to find, the text is not read after hashing; freeing it early
    // keeps the peak memory of large comparisons down.
    void ReleaseText() {
        for (int s = 0; s < 2; ++s) {
            m_inputs[s] = CTextCompareInput();
            m_sides[s].text = nullptr;
            m_sides[s].lineStart.Reset();
        }
    }

    // Lines identical byte for byte at the start and at the end take no part in the search.
    void TrimIdenticalEnds() {
        Side<Int>& a = m_sides[0];
        Side<Int>& b = m_sides[1];
        const Int shorter = std::min(a.length, b.length);
        // The byte-equal run is found over the shorter text first and only then cut back to a line
        // boundary.
        Int run = MatchForward(a.text, b.text, shorter);
        // The closing line feed added to an unterminated line must not match a real one.
        const bool intoAddedA = a.incomplete && run == a.length;
        const bool intoAddedB = b.incomplete && run == b.length;
        // For "x\ny" (made "x\ny\n") against "x\ny\n", the run of 4 reaches only the added line
        // feed and drops to 3. It then backs up to 2, so one line is prefix and "y" against "y\n"
        // is left to the search.
        if (intoAddedA != intoAddedB) --run;
        while (run > 0 && a.text[run - 1] != '\n') --run;
        a.prefixEnd = b.prefixEnd = run;
        a.prefixLines = b.prefixLines =
            static_cast<Int>(linediff::CountLineFeeds(a.text, static_cast<size_t>(run)));

        a.suffixBegin = a.length;
        b.suffixBegin = b.length;
        // When only one side lacked a final line feed, their last lines differ in ending, so no
        // suffix is trimmed.
        if (a.incomplete != b.incomplete) return;
        // The suffix must not reach into the prefix, or a line would be counted twice.
        const Int limit = std::min(a.length - a.prefixEnd, b.length - b.prefixEnd);
        Int tail = MatchBackward(a.text + a.length, b.text + b.length, limit);
        Int beginA = a.length - tail, beginB = b.length - tail;
        const bool lineStartA = beginA == 0 || a.text[beginA - 1] == '\n';
        const bool lineStartB = beginB == 0 || b.text[beginB - 1] == '\n';
        // If the equal tail starts inside a line on either side, A moves forward past its next
        // line feed. B moves by the same amount, which lands it just past the same line feed
        // because the tail bytes are equal.
        if (!(lineStartA && lineStartB)) {
            const Int from = beginA;
            while (beginA < a.length && a.text[beginA] != '\n') ++beginA;
            if (beginA < a.length) ++beginA;
            beginB += beginA - from;
        }
        a.suffixBegin = beginA;
        b.suffixBegin = beginB;
    }

    static Int MatchForward(const unsigned char* a, const unsigned char* b, Int limit) {
        Int i = 0;
        // Eight bytes are compared at a time through memcpy, which needs no alignment; the byte
        // loop finishes the remainder or finds the exact byte inside a differing block.
        for (uint64_t wa, wb; i + 8 <= limit; i += 8) {
            std::memcpy(&wa, a + i, 8);
            std::memcpy(&wb, b + i, 8);
            if (wa != wb) break;
        }
        while (i < limit && a[i] == b[i]) ++i;
        return i;
    }

    // Length of the equal run that ends just before endA and endB.
    static Int MatchBackward(const unsigned char* endA, const unsigned char* endB, Int limit) {
        Int i = 0;
        for (uint64_t wa, wb; i + 8 <= limit; i += 8) {
            std::memcpy(&wa, endA - i - 8, 8);
            std::memcpy(&wb, endB - i - 8, 8);
            if (wa != wb) break;
        }
        while (i < limit && endA[-i - 1] == endB[-i - 1]) ++i;
        return i;
    }

    void Search() {
        using Snake = linediff::CMiddleSnake<Int>;
        Side<Int>& a = m_sides[0];
        Side<Int>& b = m_sides[1];
        const typename Snake::Sequence x{a.undiscarded.data(), a.realIndex.data(), a.Changed(),
                                         static_cast<Int>(a.undiscarded.size())};
        const typename Snake::Sequence y{b.undiscarded.data(), b.realIndex.data(), b.Changed(),
                                         static_cast<Int>(b.undiscarded.size())};
        // The floor is raised to at least 1; the undiscarded and realIndex arrays are freed right
        // after the search.
        Snake snake(x, y, static_cast<Int>(std::max(1, m_settings.tooExpensiveFloor)));
        snake.Run();
        for (Side<Int>& side : m_sides) {
            side.undiscarded.Reset();
            side.realIndex.Reset();
        }
    }

    bool IsTrivialLine(const Side<Int>& side, Int line) const {
        // Under ignoreBlankLines a blank line is one of length 0; otherwise the line's LineLength
        // bytes from its start must match the ignore pattern.
        const Int length = side.LineLength(line);
        if (m_settings.ignoreBlankLines && length == 0) return true;
        const char* text = reinterpret_cast<const char*>(side.text) + side.lineStart[line];
        return m_settings.ignorePattern &&
               m_settings.ignorePattern->Matches(std::string_view(text, static_cast<size_t>(length)));
    }

    bool IsTrivialChange(Int first0, Int count0, Int first1, Int count1) const {
        // Every line on both sides must be trivial, so a pure insertion or deletion checks only
        // the side that has lines; with neither option set, this returns before any text is read.
        if (!m_settings.ignoreBlankLines && !m_settings.ignorePattern) return false;
        for (Int i = first0; i < first0 + count0; ++i)
            if (!IsTrivialLine(m_sides[0], i)) return false;
        for (Int i = first1; i < first1 + count1; ++i)
            if (!IsTrivialLine(m_sides[1], i)) return false;
        return true;
    }

    void Deliver(CTextDiffReceiver& receiver, bool& receiverFailed) {
        linediff::ForEachChange(m_sides[0], m_sides[1], [&](Int first0, Int count0, Int first1,
                                                           Int count1) {
            CTextDiffSection section;
            // Line numbers from the change count from the end of the trimmed prefix, so
            // prefixLines is added; a side with count 0 gets last = first - 1.
            section.firstLeftLine = ToLine(first0 + m_sides[0].prefixLines);
            section.firstRightLine = ToLine(first1 + m_sides[1].prefixLines);
            section.lastLeftLine = ToLine(first0 + m_sides[0].prefixLines + count0 - 1);
            section.lastRightLine = ToLine(first1 + m_sides[1].prefixLines + count1 - 1);
            section.leftGhostStart = -1;
            section.rightGhostStart = -1;
            section.kind = IsTrivialChange(first0, count0, first1, count1) ? TextDiffKind::Trivial
                                                                           : TextDiffKind::Changed;
            // Only std::bad_alloc is caught, and Run reports it through its return value.
            try {
                receiver.AddSection(section);
            } catch (const std::bad_alloc&) {
                receiverFailed = true;  // the remaining changes are still delivered
            }
        });
    }

    static int32_t ToLine(Int line) {
        // Clamps the line numbers of 64-bit runs to the largest int32_t.
        return static_cast<int32_t>(std::min<int64_t>(line, INT32_MAX));
    }

    const CTextCompareSettings& m_settings;
    CTextCompareInput m_inputs[2];
    Side<Int> m_sides[2];
};

template <class Int>
void RunWithIndexType(const CTextCompareSettings& settings, CTextCompareInput left,
                      CTextCompareInput right, CTextDiffReceiver& receiver, bool (&incomplete)[2],
                      bool& receiverFailed) {
    CLineDiffRun<Int> run(settings, std::move(left), std::move(right));
    // The incomplete flags are read before Run and kept even if delivery fails.
    incomplete[0] = run.LeftIncomplete();
    incomplete[1] = run.RightIncomplete();
    run.Run(receiver, receiverFailed);
}

}  // namespace

bool CTextCompare::Run(CTextCompareInput left, CTextCompareInput right,
                       CTextDiffReceiver& receiver) {
    m_receiverFailed = false;
    // Each side gains at most one byte; indexes of both sides together must fit the type.
    const uint64_t total = uint64_t{left.Size()} + right.Size() + 4;
    if (total < static_cast<uint64_t>(INT32_MAX))
        RunWithIndexType<int32_t>(m_settings, std::move(left), std::move(right), receiver,
                                  m_incomplete, m_receiverFailed);
    else
        RunWithIndexType<int64_t>(m_settings, std::move(left), std::move(right), receiver,
                                  m_incomplete, m_receiverFailed);
    // The final line feed state is reported after all sections, even when a section failed.
    receiver.SetEndsWithoutLineFeed(m_incomplete[0], m_incomplete[1]);
    return !m_receiverFailed;
}

bool CTextCompare::Run(const char* left, size_t leftSize, const char* right, size_t rightSize,
                       CTextDiffReceiver& receiver) {
    // A null pointer stands for an empty text, whatever size is passed with it.
    return Run(CTextCompareInput(std::string_view(left ? left : "", left ? leftSize : 0)),
               CTextCompareInput(std::string_view(right ? right : "", right ? rightSize : 0)),
               receiver);
}

}  // namespace vl
