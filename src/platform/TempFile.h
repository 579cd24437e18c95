#pragma once
// Unique temporary files.

#include <string>

#include "platform/FileDescriptor.h"

namespace vl {

// $TMPDIR when it names a folder, else /tmp.
std::string TempFolder();

// Creates a new empty file whose name starts with prefix (for example "~SE") in folder, or in
// TempFolder() when folder is empty, readable and writable by its owner only (0600). The name is
// made and the file created in one step, so no other process can take it in between. Returns the
// path, or an empty text with the errno value in *error. A suffix (".html") ends the name, for
// files that other programs choose their handler for by extension.
[[nodiscard]] std::string CreateTempFile(const std::string& prefix, int* error = nullptr,
                                         const std::string& folder = {},
                                         const std::string& suffix = {});
// The same, keeping the new file open for writing: sets `path` and returns the descriptor, or an
// invalid one with errno set.
[[nodiscard]] UniqueFd CreateOpenTempFile(const std::string& prefix, std::string& path,
                                          const std::string& folder = {},
                                          const std::string& suffix = {});

}  // namespace vl
