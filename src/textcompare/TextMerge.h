#pragma once
// What a text comparison does to its sides when the user merges: the check that a difference is
// still as the last comparison left it, copying one difference or a range of them from one side
// to the other, inserting a difference after itself, deleting a side's rows of a difference, and
// copying a selection. Each operation edits the destination side as one undo group; recomparing
// afterwards is the caller's part. Also the walk from difference to difference, and what the
// display filters show.

#include <string>

#include "text/TextPosition.h"
#include "textcompare/TextDiffSectionList.h"

namespace vl {

class CEditView;
class CSyntaxEditContext;
class CTextCompareObject;

// Every row of the section on both sides still carries a compare flag: no edit has touched it
// since the comparison.
bool SectionStillCompared(const CTextCompareObject& left, const CTextCompareObject& right,
                          const CTextDiffSection& section);

// Copies the sections first..last (all of them for "Copy All") as one undo group of the
// destination: its rows opposite the source's ghost rows go, and every other row of a section
// becomes the source's row, line ending included. `fromLeft` says which side the source is.
// False, with nothing changed, when one of them was edited since the comparison.
bool CopySections(CTextCompareObject& left, CTextCompareObject& right,
                  const CTextDiffSectionList& sections, int first, int last, bool fromLeft,
                  CEditView* view);

// The text of a side's rows of the section with their line endings; ghost rows give nothing.
std::string SectionText(const CTextCompareObject& side, const CTextDiffSection& section,
                        bool leftSide);

// Inserts the source's rows of the section at the start of the row after the section on the
// destination, as one undo group. False when the section was edited since the comparison.
bool InsertSection(CTextCompareObject& left, CTextCompareObject& right,
                   const CTextDiffSection& section, bool fromLeft, CEditView* view);

// Deletes a side's rows of the section: to the start of the row after it, or to the end of the
// side's last row.
bool DeleteSectionRows(CTextCompareObject& side, const CTextDiffSection& section, bool leftSide,
                       CEditView* view);

// Replaces the range of the destination (clipped to its rows and lines) by the source's text
// from start to end, as one undo group.
bool CopySelection(const CTextCompareObject& source, TextPosition start, TextPosition end,
                   CTextCompareObject& destination, TextPosition destinationStart,
                   TextPosition destinationEnd, CEditView* view);

// The sections of the list that lie wholly within rows first..last; first > last when none.
void SectionsWithinRows(const CTextDiffSectionList& sections, int firstRow, int lastRow,
                        int* first, int* last);

// The difference that becomes current; `current` -1 when none is. Next and Previous without a
// current difference start from the caret row; at the ends nothing changes.
int NextDifference(const CTextDiffSectionList& sections, int current, int caretRow);
int PreviousDifference(const CTextDiffSectionList& sections, int current, int caretRow);

// Where a pane showing `visibleRows` rows from `topRow` scrolls to show the section: -1 when it
// already lies well inside, else the new top row (five rows above it).
int ScrollTopForSection(const CTextDiffSection& section, int topRow, int visibleRows);

// Exchanges the left and right values of every section.
void SwapSectionSides(CTextDiffSectionList& sections);

// Display filters: 0 all rows, 1 rows without compare flags, 2 rows with one.
enum DisplayFilter : int { kShowAll = 0, kShowIdentical = 1, kShowDifferent = 2 };

// Fills `display` with copies of the side's rows that the filter shows (text, line ending,
// flags), read-only. Filter 0 leaves it empty: the side itself is shown.
void FillDisplayBuffer(const CTextCompareObject& side, int filter, CSyntaxEditContext& display);

}  // namespace vl
