#include "ui/WindowCommands.h"

#include "textcompare/TextCompareCommands.h"

namespace vl {

namespace {

// The table has one entry for each WindowCommandId, from kCommandExit through
// kCommandTabbedDocuments.
constexpr CommandText kWindowCommandTexts[] = {
    {kCommandExit, "E&xit\tCtrl+Q", "Closes every document and quits"},
    {kCommandOptions, "&Options...", "Changes the program's settings"},
    {kCommandAbout, "&About Varnaloft", "Shows the program's version"},
    {kCommandCommandLineHelp, "&Command Line Help", "Shows how to start comparisons from a shell"},
    {kCommandViewToolBar, "&Tool Bar", "Shows or hides the tool bar"},
    {kCommandViewStatusBar, "&Status Bar", "Shows or hides the status bar"},
    {kCommandViewComparisonsBar, "&Comparisons Bar", "Shows or hides the list of open comparisons"},
    {kCommandViewOutputBar, "O&utput Bar", "Shows or hides the output of commands"},
    {kCommandWindowCascade, "&Cascade", "Arranges the document windows overlapping"},
    {kCommandWindowTile, "&Tile", "Arranges the document windows side by side"},
    {kCommandWindowCloseAll, "Close &All", "Closes every document"},
    {kCommandWindowNext, "&Next Window\tCtrl+F6", "Activates the next document window"},
    {kCommandWindowPrevious, "&Previous Window\tCtrl+Shift+F6", "Activates the previous document window"},
    {kCommandTabbedDocuments, "Tabbed &Documents", "Shows the document windows as tabs"},
};

}  // namespace

// The span views the static array itself, so callers may keep it for as long as the program runs.
std::span<const CommandText> WindowCommandTexts() {
    return kWindowCommandTexts;
}

// Only the two copy-and-next commands declared in TextCompareCommands.h get a second shortcut;
// every other id, including the window's own, yields null.
const char* AlternativeShortcut(int id) {
    // GNOME switches workspaces with Ctrl+Alt+Left/Right before the window sees the keys.
    switch (id) {
        case kCommandCopyToLeftAndNext: return "Alt+Shift+Left";
        case kCommandCopyToRightAndNext: return "Alt+Shift+Right";
        default: return nullptr;
    }
}

}  // namespace vl
