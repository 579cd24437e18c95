#pragma once
// The main window's own commands (exit, options, the bars, the document windows, help), with
// their texts in the form of the framework's tables.

#include <span>

#include "framework/Commands.h"

namespace vl {

enum WindowCommandId : int {
    kCommandExit = 0x8800,
    kCommandOptions,
    kCommandAbout,
    kCommandCommandLineHelp,
    kCommandViewToolBar,
    kCommandViewStatusBar,
    kCommandViewComparisonsBar,
    kCommandViewOutputBar,
    kCommandWindowCascade,
    kCommandWindowTile,
    kCommandWindowCloseAll,
    kCommandWindowNext,
    kCommandWindowPrevious,
    kCommandTabbedDocuments,
};

std::span<const CommandText> WindowCommandTexts();

// A shortcut the desktop may take for itself has a second one (see docs/ui.md): the command's
// extra shortcut, or null.
const char* AlternativeShortcut(int id);

}  // namespace vl
