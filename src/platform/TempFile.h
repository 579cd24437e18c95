#pragma once
// Unique temporary files.

#include <string>

namespace vl {

// $TMPDIR when set and not empty, else /tmp.
std::string TempFolder();

// Creates a new empty file whose name starts with prefix (for example "~SE") in folder, or in
// TempFolder() when folder is empty. The name is made and the file created in one step, so no
// other process can take it in between. Returns the path, or an empty text with the errno value
// in *error.
[[nodiscard]] std::string CreateTempFile(const std::string& prefix, int* error = nullptr,
                                         const std::string& folder = {});

}  // namespace vl
