/*
 * Helpers for the aligned-model tests. LoadSide writes bytes to a temporary file and loads it as a
 * side. RealText joins the non-ghost rows with their endings. DescribeRows draws the facing rows
 * as real line numbers and flag letters, one pair per "|". The two checkers add googletest
 * failures, not exceptions, and expect sides that were already compared and aligned: row and
 * real-line mappings, section marks and the line-ending rule.
 */
#include "AlignedSides.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vltest {

using vl::CSyntaxTextLine;
using vl::CTextCompareObject;

void LoadSide(CTextCompareObject& side, const TempDir& dir, const std::string& name,
              std::string_view bytes) {
    std::string error;
    const vl::LoadTextResult result = side.LoadText(WriteFile(dir / name, bytes), nullptr,
                                                    vl::LineEndingStyle::Unspecified, 65001, &error);
    // An ASSERT inside a void helper returns only from the helper. The calling test goes on, with
    // the failure recorded.
    ASSERT_TRUE(vl::LoadedAsText(result)) << error;
}

std::string RealText(const CTextCompareObject& side) {
    std::string text;
    for (int row = 0; row < side.LineCount(); ++row) {
        const CSyntaxTextLine* line = side.LineRecord(row);
        // Ghost rows are skipped. Every real row adds its text and its own ending, so a missing
        // final ending stays missing.
        if (!(line->Flags() & vl::kLineGhost)) text.append(line->TextWithEnding());
    }
    return text;
}

namespace {

// A row past the end of the side has no record and shows as "x". Flags are listed in a fixed
// order, g c t u, so "gt" always reads the same way.
std::string Letters(const CTextCompareObject& side, int row) {
    const CSyntaxTextLine* line = side.LineRecord(row);
    if (!line) return "x";
    std::string letters;
    if (line->Flags() & vl::kLineGhost) letters += 'g';
    if (line->Flags() & vl::kLineChanged) letters += 'c';
    if (line->Flags() & vl::kLineTrivial) letters += 't';
    if (line->Flags() & vl::kLineUnique) letters += 'u';
    return letters.empty() ? "." : letters;
}

std::string RealField(const CTextCompareObject& side, int row) {
    if (row >= side.LineCount() || side.IsGhostRow(row)) return "-";
    // Real lines are counted from 0 internally and shown from 1.
    return std::to_string(side.RealLineOfRow(row) + 1);
}

}  // namespace

std::string DescribeRows(const CTextCompareObject& left, const CTextCompareObject& right) {
    std::string picture;
    // The longer side sets the row count. The shorter side's missing rows read "-" and "x".
    const int rows = std::max(left.LineCount(), right.LineCount());
    for (int row = 0; row < rows; ++row) {
        if (row) picture += '|';
        picture += RealField(left, row) + ' ' + RealField(right, row) + ' ' + Letters(left, row) +
                   ' ' + Letters(right, row);
    }
    return picture;
}

void ExpectAlignmentInvariants(const vl::CTextCompareContext& context,
                               const vl::CTextDiffSectionList& engineSections) {
    const CTextCompareObject& left = *context.Left();
    const CTextCompareObject& right = *context.Right();
    // Equal row counts, but for one extra last row when the ends differ: a real row that the
    // engine saw as the empty line after a final line feed (it may hold a comment or spaces).
    const int extra = left.LineCount() - right.LineCount();
    if (extra != 0) {
        const CTextCompareObject& longer = extra > 0 ? left : right;
        EXPECT_EQ(std::abs(extra), 1);
        EXPECT_EQ(longer.LastRealRow(), longer.LineCount() - 1);
    }
    // Ghost rows must hold no bytes. Real rows must number 0, 1, 2 and so on in row order, with
    // RealLineOfRow and RowOfRealLine inverse to each other, and their count must equal
    // RealLineCount.
    for (const CTextCompareObject* side : {&left, &right}) {
        int real = 0;
        for (int row = 0; row < side->LineCount(); ++row) {
            const CSyntaxTextLine* line = side->LineRecord(row);
            if (line->Flags() & vl::kLineGhost) {
                EXPECT_EQ(line->FullLength(), 0) << "ghost row " << row << " holds bytes";
                continue;
            }
            EXPECT_EQ(side->RealLineOfRow(row), real) << "row " << row;
            EXPECT_EQ(side->RowOfRealLine(real), row);
            ++real;
        }
        EXPECT_EQ(real, side->RealLineCount());
    }
    // Every row of a section carries its mark, and no other real row is marked changed.
    int changedLines[2] = {0, 0};
    for (int i = 0; i < engineSections.GetCount(); ++i) {
        const vl::CTextDiffSection s = engineSections.GetAt(i);
        const int leftRow = left.RowOfRealLine(s.firstLeftLine);
        const int rightRow = right.RowOfRealLine(s.firstRightLine);
        // Sections are in real lines. The two first rows must coincide only when both sides have
        // lines in the section; a side with none has last < first.
        if (s.lastLeftLine >= s.firstLeftLine && s.lastRightLine >= s.firstRightLine) {
            EXPECT_EQ(leftRow, rightRow) << "section " << i << " does not face itself";
        }
        // A changed section passes if each of its rows has either the changed or the unique flag.
        // Every other kind needs the trivial flag.
        const uint32_t mark = s.kind == vl::TextDiffKind::Changed
                                  ? vl::kLineChanged | vl::kLineUnique
                                  : vl::kLineTrivial;
        for (int line = s.firstLeftLine; line <= s.lastLeftLine; ++line)
            EXPECT_TRUE(left.LineRecord(left.RowOfRealLine(line))->Flags() & mark);
        for (int line = s.firstRightLine; line <= s.lastRightLine; ++line)
            EXPECT_TRUE(right.LineRecord(right.RowOfRealLine(line))->Flags() & mark);
        if (s.kind == vl::TextDiffKind::Changed) {
            changedLines[0] += s.lastLeftLine - s.firstLeftLine + 1;
            changedLines[1] += s.lastRightLine - s.firstRightLine + 1;
        }
    }
    // The count of real rows flagged changed or unique must equal the lines of all changed
    // sections, so no row is marked outside them.
    const CTextCompareObject* sides[2] = {&left, &right};
    for (int i = 0; i < 2; ++i) {
        int marked = 0;
        for (int row = 0; row < sides[i]->LineCount(); ++row) {
            const uint32_t flags = sides[i]->LineRecord(row)->Flags();
            if (!(flags & vl::kLineGhost) && (flags & (vl::kLineChanged | vl::kLineUnique)))
                ++marked;
        }
        EXPECT_EQ(marked, changedLines[i]) << (i ? "right" : "left");
    }
}

void ExpectLineEndingRule(const CTextCompareObject& side) {
    const int lastReal = side.LastRealRow();
    for (int row = 0; row < side.LineCount(); ++row) {
        const CSyntaxTextLine* line = side.LineRecord(row);
        // A row must lack an ending exactly when it is a ghost or the last real row.
        const bool endless = (line->Flags() & vl::kLineGhost) || row == lastReal;
        EXPECT_EQ(line->EndingLength() == 0, endless) << "row " << row << " of " << side.LineCount();
    }
}

}  // namespace vltest
