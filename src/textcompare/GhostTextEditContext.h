#pragma once
// One side of a text comparison: an editable line buffer that also holds ghost rows, empty
// placeholders standing opposite lines that only the other side has, so that row i of one side
// faces row i of the other. Real lines are the file's lines; rows are what the panes show.
//
// Every edit keeps the side's text exact: ghost rows carry no text and no line ending, every
// real row but the last ends with a line ending, and undo records keep their positions as real
// lines plus ghost offsets, so that they stay valid when a recomparison moves the ghost rows.
//
//     CGhostTextEditContext side;
//     side.LoadText(path, &lost, LineEndingStyle::Unspecified, codePage, &error);
//     side.InsertTextAt(view, {0, row}, "text", &end, action, /*addUndo=*/true);
//     side.UndoStep(view, &caret);

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/SyntaxEditContextEx.h"
#include "textcompare/RealityBlockList.h"

namespace vl {

// The flags a comparison sets on rows; edits clear them on the rows they change.
constexpr uint32_t kLineCompareFlags = kLineGhost | kLineChanged | kLineTrivial | kLineUnique;

// Where one difference section goes when a side is realigned: its real lines on this side, how
// many lines the other side has in it, the row it starts at, and its kind.
struct SectionPlacement {
    int firstLine = 0;
    int lineCount = 0;
    int otherCount = 0;
    int firstRow = 0;
    bool trivial = false;
};

class CGhostTextEditContext : public CSyntaxEditContextEx {
public:
    explicit CGhostTextEditContext(bool trackChanges = true);
    ~CGhostTextEditContext() override;

    void Empty() override;
    // The real rows of the range, each followed by the style's ending (its own, or the side's
    // when it has none, for Unspecified); nothing after the side's last real row.
    void CopyRangeWithStyle(TextPosition start, TextPosition end, std::string* text,
                            LineEndingStyle style) const override;
    bool InsertTextAt(CEditView* view, TextPosition at, std::string_view text, TextPosition* end,
                      int action, bool addUndo) override;
    bool DeleteRange(CEditView* view, TextPosition start, TextPosition end, int action,
                     bool addUndo) override;
    bool UndoStep(CEditView* view, TextPosition* position) override;
    bool RedoStep(CEditView* view, TextPosition* position) override;
    [[nodiscard]] LoadTextResult LoadText(const std::string& path, bool* lost,
                                          LineEndingStyle style, int codePage,
                                          std::string* error) override;
    void OnLoaded() override;

    // A new empty side: one real empty row, no history.
    virtual void StartEmptySide(LineEndingStyle style);
    // Told of every row whose text an edit changes.
    virtual void RowChanged(int row);

    int RealLineCount() const { return m_blocks.RealLineCount(); }
    int GhostRowCount() const { return m_blocks.GhostRowCount(); }
    int LastRealRow() const { return m_blocks.LastRealRow(); }
    const CRealityBlockList& RealityBlocks() const { return m_blocks; }
    bool IsGhostRow(int row) const;
    int RealLineOfRow(int row) const { return m_blocks.RealLineOfRow(row); }
    int RowOfRealLine(int realLine) const { return m_blocks.RowOfRealLine(realLine); }

    // Removes every ghost row and clears the compare flags of every row, in one pass.
    void RemoveGhostRows();
    // Inserts one ghost row before the row (or at the end).
    void InsertGhostRow(int row);
    // Spreads the real lines over the rows that the sections ask for, inserting ghost rows and
    // marking the sections' rows, in one pass from the back. The side must have no ghost rows;
    // the placements come in ascending order. `rowCount` is the side's new number of rows.
    void PlaceSections(const std::vector<SectionPlacement>& placements, int rowCount);
    // Sets the trivial flag on a row without telling anyone (the line-ending check).
    void MarkTrivial(int row);

protected:
    void RebuildRealityBlocks();
    // Brings rows first..last, the real row before them and the last real row back to the rule:
    // ghost rows and the last real row have no line ending, every other real row has one. A
    // line ending the last real row loses is noted in the record (may be null) for undo.
    void RestoreLineEndings(int first, int last, SUndoRecord* record = nullptr);
    // Gives back the line ending the record noted as lost.
    void ReturnLostEnding(const SUndoRecord& record);
    // Clears the compare flags of rows first..last (and tells RowChanged); the ghost flag too
    // when `real`.
    void ClearRows(int first, int last, bool real);
    // Removes up to count ghost rows from the run that starts at row; returns how many.
    int DropGhostRun(CEditView* view, int row, int count);
    TextPosition RowPosition(int character, int line, int ghost);
    // The real-line form of a row position.
    void ToRealForm(TextPosition position, TextPosition* real, int* ghost) const;
    // The text from start to end with ghost rows inside the range skipped and every line break
    // written as a line feed.
    std::string RealTextBetween(TextPosition start, TextPosition end) const;

    // The edits of the side itself; `record` (may be null) receives their undo data.
    bool InsertGhostAware(CEditView* view, TextPosition at, std::string_view text,
                          TextPosition* end, SUndoRecord* record);
    bool DeleteGhostAware(CEditView* view, TextPosition start, TextPosition end,
                          SUndoRecord* record);
    bool UndoInsertion(CEditView* view, SUndoRecord& record, TextPosition* position);
    bool UndoDeletion(CEditView* view, SUndoRecord& record, TextPosition* position);

    CRealityBlockList m_blocks;
};

}  // namespace vl
