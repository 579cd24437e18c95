// Merging never loses text: generated pairs are merged, edited and undone at random, and each
// side must always hold what the same operations give on plain lists of lines.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "AlignedSides.h"
#include "textcompare/TextMerge.h"

namespace vl {
namespace {

// Lines the generator draws from: an empty line, lines differing only in leading or trailing
// spaces, and lines with non-ASCII bytes.
constexpr const char* kPool[] = {"alpha", "beta", "gamma", "", "  alpha", "caf\xC3\xA9",
                                 "\xE2\x82\xAC 5", "x", "delta", "beta "};

// A side as plain lines, each with its line ending; the last one has none.
using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Splits after each "\n", lone "\r" or "\r\n", keeping the ending on its line; the last element
// holds what follows the final ending. So "a\nb" gives {"a\n", "b"}, "a\n" gives {"a\n", ""}, and
// empty text gives one empty line, and Join always gives the text back.
Lines Split(std::string_view text) {
    Lines lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        lines.back() += text[i];
        // A "\r\n" pair is one ending: its "\n" is appended and skipped, and the check below then
        // sees that "\n" and starts the next line.
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (crlf) lines.back() += text[++i];
        if (text[i] == '\n' || (text[i] == '\r' && !crlf)) lines.emplace_back();
    }
    return lines;
}

// Inclusive range; a side with no lines in a section has last equal to first minus one, which
// yields an empty slice.
Lines Slice(const Lines& lines, int first, int last) {
    return Lines(lines.begin() + first, lines.begin() + last + 1);
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}
    // Uniform in 0..n-1; returns 0 when n is 0 or less, so it can be called on an empty list.
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Below(100) < percent; }

    std::string Text(const std::string& ending, std::vector<std::string>* lines) {
        std::string text;
        // Zero to eight lines.
        const int count = Below(9);
        for (int i = 0; i < count; ++i) {
            // While `lines` is empty every line comes from kPool; otherwise 40% of lines do.
            if (lines->empty() || Chance(40))
                text += kPool[Below(std::size(kPool))];
            else
                text += (*lines)[static_cast<size_t>(Below(static_cast<int>(lines->size())))];
            // Every line but the last gets `ending`; the last gets it half the time, so texts with
            // and without a final break both occur.
            if (i + 1 < count || Chance(50)) text += ending;
        }
        return text;
    }

    // Two texts in one line-ending style that share some of their lines.
    std::array<std::string, 2> TextPair() {
        const std::string ending = Chance(50) ? "\r\n" : "\n";
        std::vector<std::string> pool;
        std::string left = Text(ending, &pool);
        // The left text is drawn first, so each seed always yields the same pair.
        return {std::move(left), Text(ending, &pool)};
    }

private:
    std::mt19937 m_random;
};

struct Pair {
    // Loads each text into its own file in `dir` and compares with no methods and no pattern, so
    // the sections are ready when the constructor returns.
    Pair(const vltest::TempDir& dir, const std::string& left, const std::string& right) {
        vltest::LoadSide(sides[0], dir, "l", left);
        vltest::LoadSide(sides[1], dir, "r", right);
        context.SetMethods(0, "");
        context.Run();
    }
    CTextCompareObject sides[2];
    // Declared after `sides`, so both sides are built before the context takes their addresses.
    CTextCompareContext context{&sides[0], &sides[1]};
};

TEST(TextMergeRandom, CopyAllMakesTheSidesEqualAndOneUndoRestoresThem) {
    vltest::TempDir dir;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator generate(seed);
        const std::array<std::string, 2> texts = generate.TextPair();
        for (bool fromLeft : {true, false}) {
            // A new pair for each direction, so the second copy starts again from the unedited
            // files.
            Pair pair(dir, texts[0], texts[1]);
            CTextCompareObject& destination = pair.sides[fromLeft ? 1 : 0];
            ASSERT_TRUE(CopySections(pair.sides[0], pair.sides[1], pair.context.Sections(), 0,
                                     pair.context.Sections().GetLastIndex(), fromLeft, nullptr));
            EXPECT_EQ(vltest::RealText(destination), texts[fromLeft ? 0 : 1]);
            pair.context.Run();
            EXPECT_EQ(pair.context.Sections().GetCount(), 0);
            // A copy that changed nothing may leave no undo step; when there is one, a single undo
            // must restore the original text and leave no further step.
            if (destination.HasUndoStep()) {
                ASSERT_TRUE(destination.UndoStep(nullptr, nullptr));
            }
            EXPECT_FALSE(destination.HasUndoStep());
            EXPECT_EQ(vltest::RealText(destination), texts[fromLeft ? 1 : 0]);
            // Stops at the first failing seed so the failure output stays short.
            if (HasFailure()) return;
        }
    }
}

// The text with its lines rejoined: every line but the last ends with a line ending.
std::string Rejoin(Lines lines, const std::string& ending) {
    // Adds `ending` only to non-last lines without one, for example source lines that were last on
    // their own side. With "\n", {"a\n", "b", "c"} becomes "a\nb\nc".
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].empty() || (lines[i].back() != '\n' && lines[i].back() != '\r'))
            lines[i] += ending;
    return Join(lines);
}

// One random operation on the pair and the same on plain lines, with a log line.
class MergeWalk {
public:
    // Starts the model from the real text of each side as loaded.
    MergeWalk(Generator& generate, Pair& pair) : m_generate(generate), m_pair(pair) {
        for (int side = 0; side < 2; ++side) m_text[side] = vltest::RealText(pair.sides[side]);
    }

    void Step() {
        // Rolls 0-5 merge (each of the three kinds twice), 6-8 type, 9 compares and 10-11 undo.
        const int roll = m_generate.Below(12);
        if (roll < 6) {
            // Merges use only a section list computed after the last edit, so an edit first forces
            // a new compare.
            if (!m_compared) Compare();
            if (m_pair.context.Sections().GetCount() > 0) Merge(roll % 3);
        } else if (roll < 9) {
            Type();
        } else if (roll < 10) {
            Compare();
        } else {
            Undo(m_generate.Below(2));
        }
    }

    std::string Expected(int side) const { return m_text[side]; }
    const std::string& Log() const { return m_log; }

private:
    void Compare() {
        m_pair.context.Run();
        m_compared = true;
        m_log += " compare;";
    }

    // Runs an edit of the side; its text becomes `expected` when the edit made an undo step.
    template <class Action>
    void Edit(int side, const std::string& expected, Action action) {
        // An unchanged undo position means the action changed nothing, so the model text and its
        // undo stack stay as they are.
        const int before = m_pair.sides[side].UndoPosition();
        ASSERT_TRUE(action());
        if (m_pair.sides[side].UndoPosition() == before) return;
        // The previous text is pushed so Undo can restore it; the stack grows exactly when the
        // side gains an undo step.
        m_undo[side].push_back(m_text[side]);
        m_text[side] = expected;
        m_compared = false;
    }

    void Merge(int kind) {
        const CTextDiffSectionList& list = m_pair.context.Sections();
        const int index = m_generate.Below(list.GetCount());
        const CTextDiffSection s = list.GetAt(index);
        const bool fromLeft = m_generate.Chance(50);
        const int to = fromLeft ? 1 : 0;
        Lines target = Split(m_text[to]);
        // Works in real line numbers, not rows, since the model holds only real lines; ghost rows
        // have no line in it.
        const Lines source = Slice(Split(m_text[1 - to]), fromLeft ? s.firstLeftLine : s.firstRightLine,
                                   fromLeft ? s.lastLeftLine : s.lastRightLine);
        const int first = fromLeft ? s.firstRightLine : s.firstLeftLine;
        const int last = fromLeft ? s.lastRightLine : s.lastLeftLine;
        CTextCompareObject& left = m_pair.sides[0];
        CTextCompareObject& right = m_pair.sides[1];
        if (kind == 0) {
            m_log += " copy " + std::to_string(index) + (fromLeft ? " to right;" : " to left;");
            // Copy replaces the destination's lines of the section with the source's lines.
            target.erase(target.begin() + first, target.begin() + last + 1);
            target.insert(target.begin() + first, source.begin(), source.end());
            Edit(to, Rejoin(target, m_pair.sides[to].GetLineEndingText()), [&] {
                return CopySections(left, right, list, index, index, fromLeft, nullptr);
            });
        } else if (kind == 1) {
            m_log += " insert " + std::to_string(index) + (fromLeft ? " to right;" : " to left;");
            // Insert puts the source's lines after the destination's last line of the section and
            // keeps its own.
            target.insert(target.begin() + last + 1, source.begin(), source.end());
            Edit(to, Rejoin(target, m_pair.sides[to].GetLineEndingText()),
                 [&] { return InsertSection(left, right, s, fromLeft, nullptr); });
        } else {
            m_log += " delete " + std::to_string(index) + (to ? " right;" : " left;");
            CTextCompareObject& side = m_pair.sides[to];
            // True when the section runs to the side's last row.
            const bool atEnd = (to ? s.lastRightRow : s.lastLeftRow) >= side.LineCount() - 1;
            target.erase(target.begin() + first, target.begin() + last + 1);
            if (atEnd && last >= first) target.insert(target.begin() + first, "");
            Edit(to, Rejoin(target, m_pair.sides[to].GetLineEndingText()),
                 [&] { return DeleteSectionRows(side, s, to == 0, nullptr); });
        }
    }

    void Type() {
        const int to = m_generate.Below(2);
        CTextCompareObject& side = m_pair.sides[to];
        // Ghost rows have no real line to type into, so only real rows are picked.
        int row = m_generate.Below(side.LineCount());
        while (side.IsGhostRow(row)) row = m_generate.Below(side.LineCount());
        const int line = side.RealLineOfRow(row);
        const std::string_view text = side.LineRecord(row)->Text();
        // At the start, the end, or after an ASCII byte: never inside a character.
        int at = m_generate.Chance(50) ? 0 : static_cast<int>(text.size());
        // Types either a "q" or a line break in the side's own ending style, which splits the
        // line.
        const std::string typed = m_generate.Chance(60) ? "q" : side.GetLineEndingText();
        m_log += " type '" + std::string(typed == "q" ? "q" : "break") + "' at " +
                 std::to_string(at) + "," + std::to_string(row) + (to ? " right;" : " left;");
        Lines target = Split(m_text[to]);
        // The typed text goes into the model line at the same offset; a break stays inside that
        // element, so plain Join rejoins it without adding endings.
        target[static_cast<size_t>(line)].insert(static_cast<size_t>(at), typed);
        Edit(to, Join(target),
             [&] { return side.InsertTextAt(nullptr, {at, row}, typed, nullptr, 4, true); });
    }

    void Undo(int side) {
        // An empty model stack means the side has no step of the walk's to undo, so nothing is
        // done or logged.
        if (m_undo[side].empty()) return;
        m_log += side ? " undo right;" : " undo left;";
        ASSERT_TRUE(m_pair.sides[side].UndoStep(nullptr, nullptr));
        m_text[side] = m_undo[side].back();
        m_undo[side].pop_back();
        m_compared = false;
    }

    Generator& m_generate;
    Pair& m_pair;
    std::string m_text[2];
    std::vector<std::string> m_undo[2];
    // True at the start because Pair's constructor has already compared.
    bool m_compared = true;
    // Each step adds a short entry, so a failure message shows the whole sequence for its seed.
    std::string m_log;
};

TEST(TextMergeRandom, MergesEditsAndUndoGiveWhatPlainLinesGive) {
    vltest::TempDir dir;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator generate(seed);
        const auto [left, right] = generate.TextPair();
        Pair pair(dir, left, right);
        MergeWalk walk(generate, pair);
        // After every one of the 16 steps, both sides must hold exactly the model text.
        for (int step = 0; step < 16; ++step) {
            walk.Step();
            for (int side = 0; side < 2; ++side)
                ASSERT_EQ(vltest::RealText(pair.sides[side]), walk.Expected(side))
                    << "left \"" << left << "\" right \"" << right << "\":" << walk.Log();
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vl
