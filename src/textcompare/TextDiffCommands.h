#pragma once
// Comparing two files and writing their differences as one command line per section, in the
// normal form of the classic diff tools ("5,7c5,6", "4a5,6", "5,6d4"), lines counted from 1.

#include "platform/FileDescriptor.h"
#include "textcompare/TextCompare.h"
#include "textcompare/TextCompareInput.h"
#include "textcompare/TextDiffSection.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vl {

// Reads the whole file straight into an engine input. A pipe or device longer than maxStreamBytes
// is refused ("File too large") rather than filling memory. On failure returns false and sets
// error to the system's text for the cause.
[[nodiscard]] bool ReadTextCompareInput(const std::string& path, CTextCompareInput& input,
                                        std::string& error,
                                        uint64_t maxStreamBytes = kMaxReadBytes);

// The section as a command; a trivial section gets the suffix " t".
std::string FormatDiffCommand(const CTextDiffSection& section);

// Compares the files and writes each section's command to out. Returns 0 when no changed section
// was found, 1 when one was, 2 on trouble, with a message on err that starts with program and
// names the file that could not be read.
[[nodiscard]] int WriteFileDifferences(const std::string& leftPath, const std::string& rightPath,
                                       const CTextCompareSettings& settings, std::FILE* out,
                                       std::FILE* err, const std::string& program);

}  // namespace vl
