#pragma once
// What the filter editor and the comparison wizard's filter page do to a filter set, apart from
// their windows: sizes shown in kilobytes, emptied include lists, and name lists built from the
// file types found in the two trees.
//
//     std::vector<std::string> types = CollectFileTypes({"/left", "/right"});   // "*.c", "*.h"
//     IncludeOnlyFileTypes(filters, {"*.c"});

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "folder/FileFilters.h"

namespace vl {

// A size bound as the editor shows it: whole kilobytes, rounded down.
uint64_t SizeBoundToKilobytes(uint64_t bytes);
// A bound entered in kilobytes, in bytes. Sizes are 64-bit here, so a bound of 4 GiB or more
// keeps its value instead of wrapping.
uint64_t KilobytesToSizeBound(uint64_t kilobytes);

// The include list an editor page stores: an emptied file list lets every file through as
// "*.*", an emptied folder list as "*".
std::string FileIncludeFromEditor(const std::string& text);
std::string FolderIncludeFromEditor(const std::string& text);

// "*" and the extension of every file in the folders and all their subfolders (no filters, no
// link followed), each once whatever its case, sorted ignoring case; files without
// an extension add nothing. A folder that cannot be read adds what could be read.
std::vector<std::string> CollectFileTypes(std::initializer_list<std::string> folders);

// "Include only checked file types": the checked entries joined with ';' become the include list
// of the files, and nothing is excluded.
void IncludeOnlyFileTypes(CFileFiltersEx& filters, const std::vector<std::string>& checked);
// "Exclude checked file types": every file is included and the checked entries are excluded.
void ExcludeFileTypes(CFileFiltersEx& filters, const std::vector<std::string>& checked);
// "Include All": the default filter set with the file include list "*.*".
void IncludeAllFileTypes(CFileFiltersEx& filters);

}  // namespace vl
