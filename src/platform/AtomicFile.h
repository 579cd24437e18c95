#pragma once
// Replacing a small file whole (settings, comparison files) so that a crash or a failure at any
// point leaves either the old content or the new one, never a mixture or an empty file.

#include <string>
#include <string_view>

namespace vl {

// Writes the bytes to a new file in the target's own folder, flushes it to disk and renames it
// over the target. A target that is a symbolic link is replaced where it points, so the link
// stays a link. The file keeps its permission bits (a new one gets 0666 less the umask). On
// failure the old file is untouched, the temporary file is removed, and false is returned with
// errno set.
[[nodiscard]] bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The path a write should go to: the end of a chain of symbolic links, or the path itself.
std::string ResolveLinkTarget(const std::string& path);

}  // namespace vl
