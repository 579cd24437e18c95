#pragma once
// One open text comparison: two sides loaded from their files, the comparison of the aligned
// model, walking from difference to difference, copying differences across, saving each side,
// recomparing by command or after edits, the comparison methods, and the display filters. The
// document talks to its panes only through CTextCompareView and to the user only through the
// user-interface services.
//
//     auto document = std::make_unique<CTextCompareDoc>(host, options);
//     document->OpenRequest(request);  // loads both sides and compares
//     document->GoToNextDifference();
//     document->CopyDifference(/*toLeft=*/false, /*thenNext=*/false);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/CompareDocument.h"
#include "framework/UIServices.h"
#include "text/SyntaxEditChoices.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextCompareParams.h"

namespace vl {

class CTextCompareOptions;
class CTextCompareView;

class CTextCompareDoc : public CCompareDocument {
public:
    // A side that tells its document of its edits and of its modified state.
    class CTextCompareObjectEx : public CTextCompareObject {
    public:
        CTextCompareObjectEx(CTextCompareDoc& document, int side);
        void MarkModified(bool modified) override;
        void RecordUndoStep(SUndoRecord record) override;
        bool UndoStep(CEditView* view, TextPosition* position) override;
        bool RedoStep(CEditView* view, TextPosition* position) override;
        int Side() const { return m_side; }
        void SetSide(int side) { m_side = side; }

    private:
        CTextCompareDoc& m_document;
        int m_side;
    };

    CTextCompareDoc(CDocumentHost& host, CTextCompareOptions& options);
    ~CTextCompareDoc() override;

    CTextCompareObjectEx& SideObject(int side) { return *m_sides[side]; }
    const CTextCompareObjectEx& SideObject(int side) const { return *m_sides[side]; }
    // The buffer a pane shows: the side, or its display buffer while a filter is active.
    CSyntaxEditContext& DisplayedBuffer(int side);
    const CTextCompareContext& Context() const { return m_context; }
    const CTextCompareParams& TextRequest() const;

    // Compares now, unless a merge is running.
    void Compare();
    // The broadcast refresh compares again what the sides hold; their edits stay.
    void Refresh() override { Compare(); }
    void Reload() override;
    // The Reload command: a side with edits is reloaded only when the user says so.
    void ReloadAsked();
    bool IsUpToDate() const { return m_upToDate; }

    int CurrentDifference() const { return m_current; }
    // The panes are shown for the first time: with "GoToFirstDifference" the first difference
    // becomes current.
    void OnPanesShown();
    int DifferenceCount() const { return m_context.Sections().GetCount(); }
    void GoToNextDifference();
    void GoToPreviousDifference();
    void GoToFirstDifference();
    void GoToLastDifference();
    // No difference is current any more: the next move starts from the caret.
    void ClearCurrentDifference();
    // "Diff: %d/%d" while a difference is current, "Diff: %d" otherwise.
    std::string StatusText() const;

    // Copies the selection of the other pane, or the difference at the caret, to the side;
    // with thenNext the next difference becomes current afterwards.
    void CopyDifference(bool toLeft, bool thenNext);
    void CopyAll(bool toLeft);
    // Copies difference `index` alone to the side as one undo group, then compares; false when
    // nothing was copied (no such difference, a display filter, a read-only destination, or a
    // stale difference).
    bool CopySection(int index, bool toLeft);
    void InsertDifference(bool toLeft);
    void DeleteDifferentBlock();
    void SelectDifferentBlock();
    void CopyDifferentBlock();
    // Ctrl with an arrow key in a pane; true when the key was used.
    enum ArrowKey : int { kArrowLeft, kArrowRight, kArrowUp, kArrowDown };
    bool HandleControlArrow(int side, int key, bool alt);

    bool SaveSideAs(int side);
    bool IsSideModified(int side) const override;
    bool IsSideReadOnly(int side) const;
    void SetSideReadOnly(int side, bool readOnly);

    // Flips one method and compares again; the pattern method without a pattern asks for the
    // comparison's properties instead (false).
    bool ToggleMethod(uint32_t bit);
    // The methods page of the comparison's properties accepted: compares when it must.
    void ApplyProperties(const std::string& leftPath, const std::string& rightPath,
                         uint32_t methods, const std::string& pattern);
    // The properties changed a side's encoding: only the encoding it is saved in changes.
    void SetSideEncoding(int side, EncodingChoice choice);
    void SetAutoRecompare(bool on);
    bool AutoRecompare() const { return m_autoRecompare; }
    void SetLineDetails(bool on);
    bool LineDetails() const { return m_lineDetails != 0; }
    // "LineDetails" itself: 0 none, 1 word stretches, 2 narrowed to characters.
    int LineDetailsLevel() const { return m_lineDetails; }
    void SetHighlightIgnored(bool on);
    bool HighlightIgnored() const { return m_highlightIgnored; }
    void SetDisplayFilter(int filter);
    int DisplayFilter() const { return m_filter; }
    void SwapPanes();
    // Moves to the next or previous inline difference from the active pane's caret.
    void GoToInlineDifference(bool next);

    // A side was edited with the action code (0 for undo and redo).
    void OnSideEdited(int side, int action);
    // The clock that the second of quiet before an automatic recomparison is measured with, in
    // milliseconds; tests give the fake services' clock.
    // The last comparison counts as made at the new clock's present.
    void SetClock(std::function<int64_t()> now);

protected:
    bool LoadComparison() override;
    bool SaveSide(int side) override;

private:
    CTextCompareParams& MutableTextRequest();
    bool LoadSide(int side, bool* holdsNul);
    void ReportSaveFailure(const std::string& path, const std::string& error);
    void MakeCurrent(int index);
    CTextCompareView* Pane(int side) const;
    CTextCompareView* ActivePane() const;
    TextPosition Caret() const;
    // The difference a merge works on: the current one, or the one at the caret row.
    int MergeSection() const;
    bool CheckMerge(const CTextDiffSection& section);
    // Copies the sections first..last to one side as one undo group, then compares; false when
    // the merge was refused.
    bool CopySectionRange(int first, int last, bool toLeft);
    // Selects an inline difference of the row in both panes: the first or last one of a row
    // newly visited, else the next or previous one from the column. False when there is none.
    bool TakeInlineDifference(int row, bool next, bool sameRow, int side, int column);
    void FinishMerge();
    void ApplyDisplayFilter();
    // Compares at the next idle moment; after a quiet second, only when a second has passed
    // since the last comparison.
    void RecompareWhenIdle(bool afterQuiet);

    CTextCompareOptions& m_options;
    std::unique_ptr<CTextCompareObjectEx> m_sides[2];
    CTextCompareContext m_context;
    CSyntaxEditContext m_display[2];
    int m_current = -1;
    bool m_merging = false;
    bool m_upToDate = false;
    bool m_autoRecompare;
    int m_filter;
    int m_lineDetails;
    bool m_highlightIgnored;
    bool m_recompareQueued = false;
    TimerId m_timer = 0;
    std::function<int64_t()> m_now;
    int64_t m_lastCompare = 0;
    int m_inlineRow = -1;
    // Timers and idle calls that outlive the document find it gone.
    std::shared_ptr<bool> m_alive;
};

// The document with its commands: every command of a text comparison as a framework command
// with its enable and check rule, so that menus, tool buttons, keys and tests run the same code.
class CTextCompareDocEx : public CTextCompareDoc {
public:
    CTextCompareDocEx(CDocumentHost& host, CTextCompareOptions& options);

private:
    void RegisterCommands();
    void RegisterMergeCommands();
    void RegisterMethodCommands();
};

class CDocManagerEx;

// Registers the text comparison kind, whose documents follow the program's text options.
void RegisterTextCompareKind(CDocManagerEx& manager, CDocumentHost& host,
                             CTextCompareOptions& options);

}  // namespace vl
