/*
 * Holds the fixed menu labels and prompt texts of the text comparison's commands and hands them
 * out as a read-only span. Each entry pairs a command id with its menu label and a one-line
 * description. The table follows the order of TextCompareCommandId from kCommandRecompare to
 * kCommandTextReport. The enum's last three ids, kCommandPaneGoTo, kCommandPaneFind and
 * kCommandComparisonMethods, have no entry.
 */
#include "textcompare/TextCompareCommands.h"

namespace vl {
namespace {

// In each label an ampersand marks the mnemonic letter and a tab separates the shortcut key text,
// such as F5 for Recompare. Labels can repeat across entries, for instance "&Next" with F7 and
// with F8, and kCommandIgnoreAllWhitespace shares its description with kCommandIgnoreWhitespace,
// so only the id tells such commands apart. A command added to the enum gets text here only if an
// entry is added too.
constexpr CommandText kTexts[] = {
    {kCommandRecompare, "&Recompare\tF5", "Compare the files again"},
    {kCommandReload, "Re&load\tCtrl+F5", "Read both files again and compare them"},
    {kCommandAutoRecompare, "&Auto Recompare", "Compare again by itself after edits"},
    {kCommandIgnoreAllWhitespace, "Ignore &All Whitespace", "Lines differing only in whitespace are equal"},
    {kCommandIgnoreWhitespaceDifferences, "Ignore &Whitespace Differences",
     "Runs of whitespace count as one space"},
    {kCommandIgnoreTabExpansion, "Ignore Tab &Expansion", "A tab equals the spaces to its stop"},
    {kCommandIgnoreLeadingWhitespace, "Ignore &Leading Whitespace", "Whitespace at the start of lines does not count"},
    {kCommandIgnoreTrailingWhitespace, "Ignore &Trailing Whitespace", "Whitespace at the end of lines does not count"},
    {kCommandIgnoreCase, "Ignore Ca&se", "Upper and lower case are equal"},
    {kCommandIgnoreLineEndings, "Ignore &Line Endings", "CR LF, LF and CR are equal"},
    {kCommandIgnoreBlankLines, "Ignore &Blank Lines", "Differences of blank lines only are trivial"},
    {kCommandIgnoreComments, "Ignore &Comments", "Comments do not count"},
    {kCommandIgnoreRegExp, "Ignore Regular &Expression", "Lines matching the pattern do not count"},
    {kCommandIgnoreWhitespace, "Ignore Whitespace", "Lines differing only in whitespace are equal"},
    {kCommandHighlightInline, "H&ighlight Inline Differences", "Show which parts of changed lines differ"},
    {kCommandHighlightTrivial, "Hi&ghlight Ignored/Trivial Differences", "Colour the trivial differences"},
    {kCommandNextDifference, "&Next\tF7", "Go to the next difference"},
    {kCommandPreviousDifference, "&Previous\tShift+F7", "Go to the previous difference"},
    {kCommandFirstDifference, "&First", "Go to the first difference"},
    {kCommandLastDifference, "&Last", "Go to the last difference"},
    {kCommandNextInlineDifference, "&Next\tF8", "Go to the next difference within a line"},
    {kCommandPreviousInlineDifference, "&Previous\tShift+F8", "Go to the previous difference within a line"},
    {kCommandCopyToLeft, "Copy from Right to &Left...\tCtrl+Left", "Copy the difference or the selection to the left"},
    {kCommandCopyToRight, "Copy from Left to &Right...\tCtrl+Right", "Copy the difference or the selection to the right"},
    {kCommandCopyToLeftAndNext, "Copy to Left and Go to Next Difference\tCtrl+Alt+Left",
     "Copy the difference to the left and go to the next one"},
    {kCommandCopyToRightAndNext, "Copy to Right and Go to Next Difference\tCtrl+Alt+Right",
     "Copy the difference to the right and go to the next one"},
    {kCommandCopyAllToLeft, "Copy All from Right to Le&ft", "Copy every difference to the left"},
    {kCommandCopyAllToRight, "Copy All from Left to Ri&ght", "Copy every difference to the right"},
    {kCommandInsertToLeft, "Insert from Right to L&eft\tCtrl+L", "Insert the difference's right lines on the left"},
    {kCommandInsertToRight, "Insert from Left to R&ight\tCtrl+R", "Insert the difference's left lines on the right"},
    {kCommandDeleteDifferentBlock, "&Delete Different Block\tCtrl+Shift+Del", "Delete the difference's rows in this pane"},
    {kCommandSelectDifferentBlock, "&Select Different Block\tCtrl+D", "Select the difference's rows in this pane"},
    {kCommandCopyDifferentBlock, "&Copy Different Block\tCtrl+Shift+C", "Put the difference's rows on the clipboard"},
    {kCommandSaveLeft, "Save &Left\tCtrl+1", "Save the left file"},
    {kCommandSaveRight, "Save &Right\tCtrl+2", "Save the right file"},
    {kCommandSaveBoth, "Save &Both\tCtrl+Shift+S", "Save both files"},
    {kCommandSaveLeftAs, "Save Left &As...", "Save the left side under another name"},
    {kCommandSaveRightAs, "Save Right A&s...", "Save the right side under another name"},
    {kCommandReadOnlyLeft, "&Left", "The left side cannot be edited"},
    {kCommandReadOnlyRight, "&Right", "The right side cannot be edited"},
    {kCommandShowAll, "Show &All", "Show every row"},
    {kCommandShowIdentical, "Show Just &Identical", "Show only the rows that are the same"},
    {kCommandShowDifferent, "Show Just Different", "Show only the rows that differ"},
    {kCommandComparisonProperties, "Comparison &Properties...", "Change the files and methods of the comparison"},
    {kCommandSwapPanes, "S&wap Panes", "Exchange the left and right sides"},
    {kCommandTextReport, "&Report...", "Write the comparison as an HTML report"},
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole program
// and its length is exactly the number of entries in kTexts.
std::span<const CommandText> TextCompareCommandTexts() {
    return kTexts;
}

}  // namespace vl
