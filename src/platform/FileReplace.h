#pragma once
// Putting a finished temporary file in place of the user's file without ever leaving the user's
// file short or gone: the new content is complete on disk before the old one is touched, and the
// file keeps its permission bits, owner, hard links and symbolic links.

#include <string>

namespace vl {

// The step of a replacement that failed.
enum class ReplaceStep {
    kPlace,         // putting the new content in place (or resolving where it goes)
    kRemoveBackup,  // removing a backup left by an earlier save
    kMakeBackup,    // keeping the old content under the backup name
};

struct ReplaceOutcome {
    int error = 0;          // 0, an errno value, or kErrorNotRegularFile
    bool keptTemp = false;  // the file was partly overwritten: `temp` holds the only whole copy
    ReplaceStep step = ReplaceStep::kPlace;
};

// Replaces the content of `target` with that of the complete, flushed file `temp`, where
// ResolveWriteTarget says a write goes: through symbolic links, which stay links, and never
// over a folder, device, FIFO or socket. A plain file with one link is replaced by renaming
// (through a second temporary file beside it when `temp` lies on another file system); a file
// with several links, or in a folder that may not be written, gets the content copied into it.
// A file that may not be written is refused. `temp` stays readable by its owner only until it is
// in place. After success `temp` is gone; after a failure it is removed too, unless the target
// was partly overwritten, when it is kept (keptTemp) as the only whole copy of the content.
//
// With a `backup` name, an existing target's old content is kept under that name first (a backup
// already there is removed): as a second name of the old file when the new one is renamed in, so
// that the target never goes missing, or as a copy when the content is copied into place.
[[nodiscard]] ReplaceOutcome ReplaceFileWith(const std::string& temp, const std::string& target,
                                             const std::string& backup = {});

}  // namespace vl
