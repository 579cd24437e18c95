/*
 * Hands out the fixed texts of the opening and saving group as a span over a static table, looked
 * up by id with FindCommandText rather than by position. kCommandCopyPaths and kCommandRefresh
 * have no entry here, so a lookup for them answers null.
 */
#include "framework/CommandIds.h"

namespace vl {

namespace {

// A menu text without a tab, such as kCommandCompareFiles, has no shortcut: MenuShortcut answers
// an empty string for it.
constexpr CommandText kFileCommandTexts[] = {
    {kCommandCompareFiles, "Compare F&iles...", "Compares two files"},
    {kCommandCompareFolders, "Compare &Folders...", "Compares two folders"},
    {kCommandOpenComparison, "Op&en Comparison...\tCtrl+Shift+O", "Opens a comparison file"},
    {kCommandNewTextFile, "&Text File\tCtrl+N", "Creates a new text file"},
    {kCommandNewBinaryFile, "&Binary File", "Creates a new binary file"},
    {kCommandOpenFile, "&Open File...\tCtrl+O", "Opens a file for editing"},
    {kCommandStartPage, "&Start Page", "Shows the start page"},
    {kCommandSaveComparison, "Save Comparison", "Saves the active comparison"},
    {kCommandSaveComparisonList, "Save Comparison List", "Saves all open comparisons to a file"},
    {kCommandCommandLine, "Command Line...", "Shows the command line scripts of the active comparison"},
    {kCommandFileClose, "&Close", "Closes the active document"},
    {kCommandFileSave, "&Save\tCtrl+S", "Saves the active document"},
};

}  // namespace

std::span<const CommandText> FileCommandTexts() {
    return kFileCommandTexts;
}

}  // namespace vl
