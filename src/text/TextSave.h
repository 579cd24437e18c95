#pragma once
// Putting a finished temporary file in place of the user's file without ever leaving the user's
// file short or gone: the new content is complete on disk before the old one is touched, and the
// file keeps its permission bits, owner, hard links and symbolic links.

#include <string>

namespace vl {

// Replaces the content of `target` with that of the complete, flushed file `temp`. A plain file
// with one link is replaced by renaming (through a second temporary file beside it when `temp`
// lies on another file system); a file with several links, or one reached through a dangling
// link, gets the content copied into it. A symbolic link is followed: the file it names is
// written and the link stays. A file that may not be written is refused. Returns 0, or the errno
// value of the failure; `temp` is gone after success and kept after a failure.
[[nodiscard]] int ReplaceFileWith(const std::string& temp, const std::string& target);

}  // namespace vl
