#pragma once
// The element and attribute names of comparison files that both the reader and the writer use,
// with the bits they stand for, in the order the writer lists them.

#include <cstdint>

#include "app/CommandOptions.h"
#include "folder/FolderCompareOptions.h"
#include "framework/CompareParams.h"
#include "textcompare/TextCompareOptions.h"

namespace vl::comparison_file {

struct NamedBit {
    const char* name;
    uint32_t bit;
};

constexpr NamedBit kTextMethods[] = {
    {"IgnoreAllSpace", kTextIgnoreAllSpace},
    {"IgnoreSpaceDifferences", kTextIgnoreSpaceDifferences},
    {"IgnoreLeadingSpace", kTextIgnoreLeadingSpace},
    {"IgnoreTrailingSpace", kTextIgnoreTrailingSpace},
    {"IgnoreTabExpansion", kTextIgnoreTabExpansion},
    {"IgnoreBlankLines", kTextIgnoreBlankLines},
    {"IgnoreCase", kTextIgnoreCase},
    {"IgnoreEOL", kTextIgnoreLineEndings},
    {"IgnoreComments", kTextIgnoreComments},
    {"IgnoreRegExp", kTextIgnoreRegExp},
};

constexpr NamedBit kFolderMethods[] = {
    {"LMTime", kFolderMethodTime},     {"Size", kFolderMethodSize},
    {"Version", kFolderMethodVersion}, {"Attributes", kFolderMethodAttributes},
    {"CRC32", kFolderMethodCrc},       {"Binary", kFolderMethodBinary},
    {"Text", kFolderMethodText},       {"Type", kFolderMethodType},
};

constexpr NamedBit kFolderOptions[] = {
    {"IgnoreSubfolders", kFolderOptionIgnoreSubfolders},
    {"AutoScanSubfolders", kFolderOptionAutoScanSubfolders},
    {"IgnoreSubfolderDifferences", kFolderOptionIgnoreSubfolderDifferences},
};

// The "Type" of a comparison in the current layout.
struct TypeName {
    const char* name;
    int32_t kind;
};

constexpr TypeName kTypes[] = {
    {"Text", CCompareParams::kText},
    {"Binary", CCompareParams::kBinary},
    {"Folder", CCompareParams::kFolder},
};

constexpr const char* kRoot = "Comparisons";
constexpr const char* kCurrentVersion = "1.0.3";

}  // namespace vl::comparison_file
