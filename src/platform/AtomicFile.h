#pragma once
// Replacing a small file whole (settings, comparison files) so that a crash or a failure at any
// point leaves either the old content or the new one, never a mixture or an empty file; and the
// rule every writer of ours follows for what it may replace.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace vl {

// Where a write to a path goes. Symbolic links are followed to the file they name, so that a link
// stays a link; a dangling link names a file still to be made. Only a regular file is ever
// replaced: a folder fails with EISDIR, and a device, FIFO or socket with kErrorNotRegularFile,
// because renaming a new file over it would take its place (a device node, for the super-user)
// and writing into it could hang or harm it.
struct WriteTarget {
    std::string path;       // the end of the chain of links
    bool exists = false;    // false: a new file
    struct stat status {};  // of the existing file
    int error = 0;          // an errno value, or kErrorNotRegularFile
};
[[nodiscard]] WriteTarget ResolveWriteTarget(const std::string& path);

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
// Flushes the folder that holds `path` to disk: a rename is durable only once the folder entry is.
void SyncFolderOf(const std::string& path);

// The permission bits a new file of the program gets: 0666 less the umask.
mode_t NewFileMode();

// Writes the bytes to a new file in the target's own folder, flushes it to disk and renames it
// over the target, which ResolveWriteTarget names. The file keeps its permission bits (a new one
// gets NewFileMode). On failure the old file is untouched, the temporary file is removed, and
// false is returned with errno set (possibly to kErrorNotRegularFile).
[[nodiscard]] bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vl
