#pragma once
// The commands of a text comparison and their fixed texts.

#include <span>

#include "framework/Commands.h"

namespace vl {

enum TextCompareCommandId : int {
    kCommandRecompare = 0x8400,
    kCommandReload,
    kCommandAutoRecompare,
    kCommandIgnoreAllWhitespace,
    kCommandIgnoreWhitespaceDifferences,
    kCommandIgnoreTabExpansion,
    kCommandIgnoreLeadingWhitespace,
    kCommandIgnoreTrailingWhitespace,
    kCommandIgnoreCase,
    kCommandIgnoreLineEndings,
    kCommandIgnoreBlankLines,
    kCommandIgnoreComments,
    kCommandIgnoreRegExp,
    kCommandIgnoreWhitespace,
    kCommandHighlightInline,
    kCommandHighlightTrivial,
    kCommandNextDifference,
    kCommandPreviousDifference,
    kCommandFirstDifference,
    kCommandLastDifference,
    kCommandNextInlineDifference,
    kCommandPreviousInlineDifference,
    kCommandCopyToLeft,
    kCommandCopyToRight,
    kCommandCopyToLeftAndNext,
    kCommandCopyToRightAndNext,
    kCommandCopyAllToLeft,
    kCommandCopyAllToRight,
    kCommandInsertToLeft,
    kCommandInsertToRight,
    kCommandDeleteDifferentBlock,
    kCommandSelectDifferentBlock,
    kCommandCopyDifferentBlock,
    kCommandSaveLeft,
    kCommandSaveRight,
    kCommandSaveBoth,
    kCommandSaveLeftAs,
    kCommandSaveRightAs,
    kCommandReadOnlyLeft,
    kCommandReadOnlyRight,
    kCommandShowAll,
    kCommandShowIdentical,
    kCommandShowDifferent,
    kCommandComparisonProperties,
    kCommandSwapPanes,
    kCommandTextReport,
    // Commands of a pane that the map bar sends to the left pane: asking for a line number to go
    // to, and the find bar. They have no menu entry of their own here.
    kCommandPaneGoTo,
    kCommandPaneFind,
    // The comparison's properties opened at their methods, which the document asks its frame
    // for when "Ignore Regular Expression" has no pattern yet.
    kCommandComparisonMethods,
};

std::span<const CommandText> TextCompareCommandTexts();

}  // namespace vl
