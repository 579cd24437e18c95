#pragma once
// The entries of a folder with the attributes, size and times the folder scan and the filters
// judge them by, read before any file object is made.
//
//     std::vector<DirectoryEntry> entries;
//     if (ReadDirectoryEntries("/src", entries))
//         for (const auto& entry : entries)
//             if (!entry.IsFolder()) ...

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileStatus.h"

namespace vl {

struct DirectoryEntry {
    // Attribute bits.
    static constexpr uint32_t kReadOnly = 0x1;    // the owner may not write
    static constexpr uint32_t kHidden = 0x2;      // the name starts with "."
    static constexpr uint32_t kSystem = 0x4;      // device, fifo or socket
    static constexpr uint32_t kDirectory = 0x10;  // a folder itself, never a link to one
    static constexpr uint32_t kArchive = 0x20;    // never set on Linux

    std::string name;  // bare name, no path
    uint32_t attributes = 0;
    uint64_t size = 0;  // 0 for folders
    // File times: 100-ns units since 1601-01-01 UTC; creation time 0 when not kept.
    int64_t creationTime = 0;
    int64_t lastAccessTime = 0;
    int64_t lastWriteTime = 0;
    bool symbolicLink = false;  // described as the link itself

    bool IsFolder() const { return (attributes & kDirectory) != 0; }
};

// The attribute bits of a name and the status of the link or file itself (not followed).
uint32_t AttributesOf(const std::string& name, const FileStatus& status);

// Hands the entries of a folder to `visit` in the order the file system gives them, "." and ".."
// left out, until `visit` answers false. Each entry is looked up relative to the open folder.
// Symbolic links are described as links, so a link to a folder is no folder. An entry that
// disappears while it is read is left out. False, with the errno value in *error, when the folder
// cannot be opened or read to its end; stopping early is no failure.
[[nodiscard]] bool ForEachDirectoryEntry(const std::string& folder,
                                         const std::function<bool(DirectoryEntry&)>& visit,
                                         int* error = nullptr);

// Appends the entries of a folder in the order the file system gives them, "." and ".." left
// out. Symbolic links are described as links, so a link to a folder is no folder. An entry that
// disappears while it is read is left out. False with nothing appended, and the errno value in
// *error, when the folder cannot be read.
[[nodiscard]] bool ReadDirectoryEntries(const std::string& folder,
                                        std::vector<DirectoryEntry>& entries, int* error = nullptr);

}  // namespace vl
