#pragma once
// The numbers of the commands and their fixed texts, one table per group of commands. Later
// groups (editing, text comparison, folder comparison, binary) add their own tables.

#include <span>

#include "framework/Commands.h"

namespace vl {

enum CommandId : int {
    // Opening and saving comparisons and files.
    kCommandCompareFiles = 0x8000,
    kCommandCompareFolders,
    kCommandOpenComparison,
    kCommandNewTextFile,
    kCommandNewBinaryFile,
    kCommandOpenFile,
    kCommandStartPage,
    kCommandSaveComparison,
    kCommandSaveComparisonList,
    kCommandCommandLine,
    kCommandFileClose,
    kCommandFileSave,
    // Broadcast commands of every comparison: the two paths to the clipboard, and a refresh.
    kCommandCopyPaths,
    kCommandRefresh,
};

// The opening and saving group.
std::span<const CommandText> FileCommandTexts();

}  // namespace vl
