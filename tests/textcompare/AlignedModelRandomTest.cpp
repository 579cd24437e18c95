// Generated pairs of texts, aligned under random methods, then edited, recompared and undone at
// random: the aligned model must keep every byte the edits did not change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "AlignedSides.h"

namespace vl {
namespace {

// Near-duplicates that differ only in spaces or case, blank lines and comment fragments, so the
// randomly chosen methods have differences to act on.
constexpr const char* kLinePool[] = {"alpha", "beta",  "gamma", "  alpha", "ALPHA", "alpha  ",
                                     "",      "\t",    "x y",   "x  y",    "// c",  "x = 1; // one",
                                     "/* a",  "b */", "delta", "xx"};
constexpr const char* kEndings[] = {"\n", "\r\n", "\r"};
// Ten method flags. Methods() switches each one on independently with a 25% chance.
constexpr uint32_t kMethodBits[] = {0x1,     0x2,     0x4,     0x8,     0x10,
                                    0x10000, 0x20000, 0x40000, 0x80000, 0x100000};
// Insertions with no break, one break, several breaks, CRLF and a trailing break, so edits split
// and join rows in many ways.
constexpr const char* kInsertions[] = {"q", "\n", "r\n", "s\nt", "\r\n", "u\nv\nw", "\n\n", "yz"};

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Gives 0 to n-1. For n <= 0 it returns 0 without building the distribution, which would
    // otherwise get the empty range (0, -1), for example on an empty side.
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Chance(int percent) { return Below(100) < percent; }

    std::vector<std::string> Lines() {
        // Between 0 and 9 lines. Zero gives an empty file.
        std::vector<std::string> lines(static_cast<size_t>(Below(10)));
        for (std::string& line : lines) line = kLinePool[Below(std::size(kLinePool))];
        return lines;
    }

    // The lines changed here and there: dropped, added, replaced.
    std::vector<std::string> Variant(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // A roll of 0 (10%) drops the line, 1 inserts a random line before keeping it, 2
            // replaces it, and 3 to 9 keep it unchanged.
            const int roll = Below(10);
            if (roll == 0) continue;
            if (roll == 1) out.push_back(kLinePool[Below(std::size(kLinePool))]);
            out.push_back(roll == 2 ? kLinePool[Below(std::size(kLinePool))] : line);
        }
        if (Chance(30)) out.push_back(kLinePool[Below(std::size(kLinePool))]);
        return out;
    }

    // One ending style for the file, or a mix; a final ending or none.
    std::string Bytes(const std::vector<std::string>& lines) {
        // Styles 0 to 2 use one ending for the whole file. Style 3 picks an ending line by line.
        const int style = Below(4);
        std::string bytes;
        for (size_t i = 0; i < lines.size(); ++i) {
            bytes += lines[i];
            // Every line but the last gets an ending. The last one gets an ending only half the
            // time, so files with and without a final break both occur.
            if (i + 1 < lines.size() || Chance(50))
                bytes += kEndings[style < 3 ? style : Below(3)];
        }
        return bytes;
    }

    uint32_t Methods() {
        uint32_t methods = 0;
        for (uint32_t bit : kMethodBits)
            if (Chance(25)) methods |= bit;
        return methods;
    }

    // A row, ghost rows more often than their share, and a character on it.
    TextPosition Position(const CTextCompareObject& side) {
        // Half the time, when ghost rows exist, it draws again up to 8 times to land on one, since
        // ghost rows are few but edits on them are the risky case.
        int row = Below(side.LineCount());
        if (side.GhostRowCount() > 0 && Chance(50)) {
            for (int tries = 0; tries < 8 && !side.IsGhostRow(row); ++tries)
                row = Below(side.LineCount());
        }
        // The character runs from 0 to Length inclusive, so the end of a row can be chosen too.
        return {Below(side.LineRecord(row)->Length() + 1), row};
    }

private:
    std::mt19937 m_random;
};

// The sides compared step by step, so that the engine's sections can be checked against the rows.
void CompareAndCheck(CTextCompareContext& context) {
    // Compare and AddEndDifference run on their own, and the sections are copied before ghost rows
    // are removed and Align runs. The invariant check can then hold the engine's output against
    // the rows Align builds.
    context.Sections().Clear();
    context.Compare();
    context.AddEndDifference();
    const CTextDiffSectionList engineSections = context.Sections();
    context.Left()->RemoveGhostRows();
    context.Right()->RemoveGhostRows();
    context.Align();
    vltest::ExpectAlignmentInvariants(context, engineSections);
    vltest::ExpectLineEndingRule(*context.Left());
    vltest::ExpectLineEndingRule(*context.Right());
}

std::string SavedBytes(CTextCompareObject& side, const std::string& path) {
    std::string error;
    // Saves with Unspecified line endings and returns the bytes on disk, so the file's own endings
    // are what get compared.
    EXPECT_TRUE(side.SaveText(path, false, &error, LineEndingStyle::Unspecified, false)) << error;
    return vltest::ReadFile(path);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return out;
}

std::string Where(TextPosition p) {
    return "(" + std::to_string(p.character) + "," + std::to_string(p.line) + ")";
}

// Makes one edit and writes it to the log, which a failure prints.
void EditAtRandom(Generator& generate, CTextCompareObject& side, std::string* log) {
    // 55% of edits insert. The rest delete a range between two random positions.
    if (generate.Chance(55)) {
        const char* text = kInsertions[generate.Below(std::size(kInsertions))];
        const TextPosition at = generate.Position(side);
        *log += " insert \"" + Escaped(text) + "\" at " + Where(at) + ";";
        ASSERT_TRUE(side.InsertTextAt(nullptr, at, text, nullptr, 0, true));
        return;
    }
    TextPosition start = generate.Position(side);
    TextPosition end = generate.Position(side);
    if (end.line < start.line || (end.line == start.line && end.character < start.character))
        std::swap(start, end);
    // Short ranges mostly: a row and the rows just below it.
    if (end.line > start.line + 3) end = {0, start.line + 1 + generate.Below(3)};
    *log += " delete " + Where(start) + "-" + Where(end) + ";";
    ASSERT_TRUE(side.DeleteRange(nullptr, start, end, 0, true));
}

// Seeds to try: VL_ALIGNED_SEEDS raises it for a longer run than every test run makes.
unsigned SeedCount() {
    // Decimal parse. An unset, non-numeric, zero or negative value falls back to 300.
    const char* text = std::getenv("VL_ALIGNED_SEEDS");
    const long count = text ? std::strtol(text, nullptr, 10) : 0;
    return count > 0 ? static_cast<unsigned>(count) : 300;
}

TEST(AlignedModelRandom, EditsRecomparisonsAndUndoKeepEveryByte) {
    vltest::TempDir dir;
    const unsigned seeds = SeedCount();
    // Seeds start at 1, and each seed drives its own Generator, so a failing seed can be run again
    // alone.
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator generate(seed);
        const std::vector<std::string> lines = generate.Lines();
        const std::string leftBytes = generate.Bytes(lines);
        const std::string rightBytes = generate.Bytes(generate.Variant(lines));
        // The right side is always ".c" and the left only half the time, so the two sides are
        // sometimes parsed differently.
        const std::string names[2] = {generate.Chance(50) ? "l.c" : "l.txt", "r.c"};
        CTextCompareObject left, right;
        vltest::LoadSide(left, dir, names[0], leftBytes);
        vltest::LoadSide(right, dir, names[1], rightBytes);
        CTextCompareObject* sides[2] = {&left, &right};
        // Taken before any comparison or edit. These are the bytes the sides must give back once
        // every edit is undone.
        const std::string saved[2] = {SavedBytes(left, dir / "l0"), SavedBytes(right, dir / "r0")};
        const std::string real[2] = {vltest::RealText(left), vltest::RealText(right)};

        CTextCompareContext context(&left, &right);
        context.SetMethods(generate.Methods(), "^x");
        std::string log = "methods " + std::to_string(context.Methods()) + "; left \"" +
                          Escaped(leftBytes) + "\"; right \"" + Escaped(rightBytes) + "\";";
        SCOPED_TRACE(log);
        CompareAndCheck(context);
        // The test stops at the first failing seed, so the trace and log describe only that run.
        if (HasFailure()) return;

        // Between 1 and 12 edits, each on a randomly chosen side, with a 30% chance of recomparing
        // after each.
        const int edits = 1 + generate.Below(12);
        for (int i = 0; i < edits; ++i) {
            const int which = generate.Below(2);
            log += which ? " R" : " L";
            EditAtRandom(generate, *sides[which], &log);
            vltest::ExpectLineEndingRule(*sides[which]);
            if (generate.Chance(30)) {
                log += " compare;";
                CompareAndCheck(context);
            }
            if (HasFailure()) return;
        }
        // Each side is undone to its first step. Recomparisons in between check that undo still
        // finds its text after the rows were rebuilt.
        for (CTextCompareObject* side : sides) {
            while (side->HasUndoStep()) {
                ASSERT_TRUE(side->UndoStep(nullptr, nullptr)) << log;
                log += side == &left ? " undo L;" : " undo R;";
                vltest::ExpectLineEndingRule(*side);
                if (generate.Chance(20)) {
                    log += " compare;";
                    CompareAndCheck(context);
                }
                if (HasFailure()) return;
            }
        }
        // After all undos each side must match its starting real text, be unmodified, and save the
        // same bytes as before.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(vltest::RealText(*sides[i]), real[i]) << log;
            EXPECT_FALSE(sides[i]->IsModified());
            EXPECT_EQ(SavedBytes(*sides[i], dir / "saved"), saved[i]);
        }
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace vl
