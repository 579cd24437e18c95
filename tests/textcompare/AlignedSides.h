#pragma once
// Sides of a text comparison loaded from bytes, and a compact picture of their aligned rows for
// the tests of the aligned model.

#include <string>
#include <string_view>

#include "support/TestFiles.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"

namespace vltest {

// Loads the bytes as a file named `name` (its extension chooses the parser); fails the test when
// they do not load as text.
void LoadSide(vl::CTextCompareObject& side, const TempDir& dir, const std::string& name,
              std::string_view bytes);

// The real text of a side as it would be saved, with every real row's own line ending.
std::string RealText(const vl::CTextCompareObject& side);

// One row per "|": left real line (from 1) or "-", right the same, then each side's flag
// letters (g ghost, c changed, t trivial, u unique, "." none), e.g. "2 - u g".
std::string DescribeRows(const vl::CTextCompareObject& left, const vl::CTextCompareObject& right);

// Checks what every aligned pair of sides must hold; adds failures to the running test.
void ExpectAlignmentInvariants(const vl::CTextCompareContext& context,
                               const vl::CTextDiffSectionList& engineSections);

// Ghost rows and the last real row have no line ending; every other real row has one.
void ExpectLineEndingRule(const vl::CTextCompareObject& side);

}  // namespace vltest
