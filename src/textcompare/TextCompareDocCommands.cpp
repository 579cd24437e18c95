// The commands of a text comparison, with their enable and check rules.

#include "framework/Frame.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextMerge.h"
#include "textcompare/TextMethods.h"

namespace vl {

// The whole command set is registered while the document is built, once the base class has set up
// the sides, so enable and check rules can query the document from the first menu or tool button
// update.
CTextCompareDocEx::CTextCompareDocEx(CDocumentHost& host, CTextCompareOptions& options)
    : CTextCompareDoc(host, options) {
    RegisterCommands();
}

void CTextCompareDocEx::RegisterCommands() {
    // Recompare goes straight to Compare, which does nothing while a merge is running.
    OnCommand(kCommandRecompare, [this] { Compare(); });
    OnCommand(kCommandReload, [this] { ReloadAsked(); });
    // Each toggle reads its own getter and sets the opposite, and its check rule reads the same
    // getter, so the menu mark always shows the state the next click will leave.
    OnCommand(kCommandAutoRecompare, [this] { SetAutoRecompare(!AutoRecompare()); },
              [this](CCommandState& s) { s.checked = AutoRecompare(); });
    OnCommand(kCommandHighlightInline, [this] { SetLineDetails(!LineDetails()); },
              [this](CCommandState& s) { s.checked = LineDetails(); });
    OnCommand(kCommandHighlightTrivial, [this] { SetHighlightIgnored(!HighlightIgnored()); },
              [this](CCommandState& s) { s.checked = HighlightIgnored(); });

    // The four difference moves share one enable rule and are greyed out when the comparison found
    // no difference. The inline moves have no rule; GoToInlineDifference tells the user itself
    // when nothing is found.
    const auto anyDifference = [this](CCommandState& s) { s.enabled = DifferenceCount() > 0; };
    OnCommand(kCommandNextDifference, [this] { GoToNextDifference(); }, anyDifference);
    OnCommand(kCommandPreviousDifference, [this] { GoToPreviousDifference(); }, anyDifference);
    OnCommand(kCommandFirstDifference, [this] { GoToFirstDifference(); }, anyDifference);
    OnCommand(kCommandLastDifference, [this] { GoToLastDifference(); }, anyDifference);
    OnCommand(kCommandNextInlineDifference, [this] { GoToInlineDifference(true); });
    OnCommand(kCommandPreviousInlineDifference, [this] { GoToInlineDifference(false); });

    // Side 0 is the left pane and 1 the right; side is captured by value, so each lambda keeps the
    // side of its own pass. Save is enabled only for a modified side, Save As always.
    for (int side = 0; side < 2; ++side) {
        OnCommand(side ? kCommandSaveRight : kCommandSaveLeft, [this, side] { SaveSide(side); },
                  [this, side](CCommandState& s) { s.enabled = IsSideModified(side); });
        OnCommand(side ? kCommandSaveRightAs : kCommandSaveLeftAs,
                  [this, side] { SaveSideAs(side); });
        OnCommand(side ? kCommandReadOnlyRight : kCommandReadOnlyLeft,
                  [this, side] { SetSideReadOnly(side, !IsSideReadOnly(side)); },
                  [this, side](CCommandState& s) { s.checked = IsSideReadOnly(side); });
    }
    // Save Both runs the framework's DoSave and is enabled while the document as a whole reports a
    // change.
    OnCommand(kCommandSaveBoth, [this] { DoSave(); },
              [this](CCommandState& s) { s.enabled = IsModified(); });
    // A command's position in this array is the filter number passed to SetDisplayFilter, so the
    // order must follow that numbering; the check marks exactly the command whose position equals
    // the current filter.
    const int filters[] = {kCommandShowAll, kCommandShowIdentical, kCommandShowDifferent};
    for (int filter = 0; filter < 3; ++filter) {
        OnCommand(filters[filter], [this, filter] { SetDisplayFilter(filter); },
                  [this, filter](CCommandState& s) { s.checked = DisplayFilter() == filter; });
    }
    OnCommand(kCommandSwapPanes, [this] { SwapPanes(); });
    RegisterMergeCommands();
    RegisterMethodCommands();
}

void CTextCompareDocEx::RegisterMergeCommands() {
    // Merging edits the sides: not while a filter shows copies, nor into a read-only side.
    const auto canMergeTo = [this](int side) {
        // Each call makes a separate rule for one destination: copies to the left use
        // canMergeTo(0) and so test the left side's read-only state.
        return [this, side](CCommandState& s) {
            s.enabled = DisplayFilter() == kShowAll && !IsSideReadOnly(side) && DifferenceCount() > 0;
        };
    };
    OnCommand(kCommandCopyToLeft, [this] { CopyDifference(true, false); }, canMergeTo(0));
    OnCommand(kCommandCopyToRight, [this] { CopyDifference(false, false); }, canMergeTo(1));
    OnCommand(kCommandCopyToLeftAndNext, [this] { CopyDifference(true, true); }, canMergeTo(0));
    OnCommand(kCommandCopyToRightAndNext, [this] { CopyDifference(false, true); }, canMergeTo(1));
    OnCommand(kCommandCopyAllToLeft, [this] { CopyAll(true); }, canMergeTo(0));
    OnCommand(kCommandCopyAllToRight, [this] { CopyAll(false); }, canMergeTo(1));
    OnCommand(kCommandInsertToLeft, [this] { InsertDifference(true); }, canMergeTo(0));
    OnCommand(kCommandInsertToRight, [this] { InsertDifference(false); }, canMergeTo(1));
    // Selecting and copying a block only need a current difference. Deleting edits the side, so it
    // also needs the unfiltered view.
    const auto current = [this](CCommandState& s) { s.enabled = CurrentDifference() >= 0; };
    OnCommand(kCommandDeleteDifferentBlock, [this] { DeleteDifferentBlock(); },
              [this](CCommandState& s) {
                  s.enabled = CurrentDifference() >= 0 && DisplayFilter() == kShowAll;
              });
    OnCommand(kCommandSelectDifferentBlock, [this] { SelectDifferentBlock(); }, current);
    OnCommand(kCommandCopyDifferentBlock, [this] { CopyDifferentBlock(); }, current);
}

void CTextCompareDocEx::RegisterMethodCommands() {
    // Each command flips one method bit. The first two entries share kTextIgnoreAllSpace, so they
    // flip and show the same bit.
    const struct {
        int command;
        uint32_t bit;
    } methods[] = {
        {kCommandIgnoreAllWhitespace, kTextIgnoreAllSpace},
        {kCommandIgnoreWhitespace, kTextIgnoreAllSpace},
        {kCommandIgnoreWhitespaceDifferences, kTextIgnoreSpaceDifferences},
        {kCommandIgnoreTabExpansion, kTextIgnoreTabExpansion},
        {kCommandIgnoreLeadingWhitespace, kTextIgnoreLeadingSpace},
        {kCommandIgnoreTrailingWhitespace, kTextIgnoreTrailingSpace},
        {kCommandIgnoreCase, kTextIgnoreCase},
        {kCommandIgnoreLineEndings, kTextIgnoreLineEndings},
        {kCommandIgnoreBlankLines, kTextIgnoreBlankLines},
        {kCommandIgnoreComments, kTextIgnoreComments},
    };
    for (const auto& method : methods) {
        // The bit is copied out because the lambdas outlive this function and the local table with
        // it; capturing method by reference would leave them pointing into a table that no longer
        // exists.
        const uint32_t bit = method.bit;
        OnCommand(method.command, [this, bit] { ToggleMethod(bit); },
                  [this, bit](CCommandState& s) { s.checked = (TextRequest().options & bit) != 0; });
    }
    // Without a pattern the command opens the comparison's methods, which the frame shows.
    OnCommand(kCommandIgnoreRegExp,
              [this] {
                  // ToggleMethod returns false when there is no pattern, and the comparison's
                  // methods are opened instead; without a frame nothing more happens.
                  if (!ToggleMethod(kTextIgnoreRegExp) && Frame())
                      Frame()->RunCommand(kCommandComparisonMethods);
              },
              [this](CCommandState& s) {
                  s.checked = (TextRequest().options & kTextIgnoreRegExp) != 0;
              });
}

}  // namespace vl
