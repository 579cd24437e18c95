#pragma once
// What a command line asks for: one command, a kind, up to two paths and the options of the kind.

#include <cstdint>
#include <string>

#include "textcompare/TextCompareOptions.h"
#include "folder/FileFilters.h"
#include "folder/FolderCompareOptions.h"

namespace vl {

struct CCommandOptions {
    enum Command : int32_t { kNone = 0, kOpen = 1, kHelp = 2, kCompare = 3, kEdit = 4 };
    // The same numbers as the request kinds.
    enum Kind : int32_t { kAutomatic = 0, kText = 1, kBinary = 2, kFolder = 3 };

    int32_t command = kNone;
    int32_t kind = kAutomatic;
    std::string paths[2];
    int32_t readOnly[2] = {0, 0};
    int32_t pathCount = 0;  // paths kept, 0 to 2
    CFileFiltersEx filters;
    uint32_t folderMethod = 0;   // folder compare method bits
    uint32_t folderOptions = 0;  // folder option bits
    uint32_t textMethod = 0;     // text comparison option bits
    std::string pattern;         // regular expression of the text pattern filter
    // Cleared by the options that set the matching values, so that the caller's defaults apply
    // only to what the command line left alone.
    bool takeDefaultMethod = true;
    bool takeDefaultFilters = true;
    bool takeDefaultPattern = true;
};

// The values a command line takes for what it does not set itself. The initial values are the
// program's built-in defaults, used until settings supply others.
struct CCommandLineDefaults {
    uint32_t folderMethod = kDefaultFolderMethods;
    uint32_t textMethod = kDefaultTextMethods;
    CFileFiltersEx filters;
    std::string pattern;
};

// One "field: value" line per field of the record, for probes and the program's own report.
std::string FormatCommandOptions(const CCommandOptions& options);

}  // namespace vl
