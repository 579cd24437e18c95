#pragma once
// What the folder comparison knows about one file or folder: the facts of its directory entry,
// read at once, and the expensive ones (version numbers, text-or-binary kind, CRC-32), each read
// once on first demand and remembered.
//
//     CFileInfoEx info;
//     if (info.ReadInfo("/src/main.c")) {
//         std::string size = info.GetSizeText();   // "12,345" under a locale that groups
//         uint32_t crc = info.ReadCrc(/*force=*/false);
//     }
//
// Times are file times: 100-nanosecond units since 1601-01-01 UTC, compared at full resolution
// between the two sides. Texts and the time filters use calendar seconds.

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/FileDescriptor.h"

namespace vl {

struct DirectoryEntry;

// The facts of a directory entry.
struct tagFILE_INFO {
    uint64_t size = 0;         // 0 for folders
    int64_t creationTime = 0;  // 0 where the file system keeps none
    int64_t lastAccessTime = 0;
    int64_t lastWriteTime = 0;
    uint32_t attributes = 0;  // DirectoryEntry::k* bits
};

// Version numbers of an executable: major and minor in the most significant word, build and
// revision in the least significant one (high 16 bits first). 0.0.0.0 for every other file.
struct tagFILE_VERSON_INFO {
    uint32_t versionMS = 0;
    uint32_t versionLS = 0;
};

// The coding record of a text file, carried with the facts; nothing sets it yet.
struct tagFILE_CODING_INFO {
    uint32_t coding[3] = {0, 0, 0};
};

// The icons of the folder views, in the order of their icon list: GetIconIndex answers an index.
enum FolderIcon : int {
    kIconFolder = 0,
    kIconFile = 1,  // a file whose kind has not been read
    kIconTextFile = 2,
    kIconBinaryFile = 3,
    kIconLink = 4,     // a symbolic link, shown as itself
    kIconSpecial = 5,  // a FIFO, socket or device
    kIconMissing = 6,  // not found by the last lookup
    kIconUnreadableFolder = 7,
    kIconCount = 8,
};

class CFileInfo : public tagFILE_INFO {
public:
    // Status word bits.
    static constexpr uint32_t kStatusMissing = 0x1;     // the last lookup did not find the entry
    static constexpr uint32_t kStatusExcluded = 0x100;  // the filters exclude the item
    static constexpr uint32_t kStatusLink = 0x400;      // the entry is a symbolic link
    static constexpr uint32_t kStatusReset = 0x30000;
    // Loaded word bits.
    static constexpr uint32_t kLoadedInfo = 0x1;
    static constexpr uint32_t kLoadedVersion = 0x100;
    static constexpr uint32_t kLoadedKind = 0x200;
    static constexpr uint32_t kLoadedCrc = 0x800;
    // Joins a parent path and a name.
    static constexpr char kSeparator = '/';

    CFileInfo() = default;
    explicit CFileInfo(std::string name) : m_name(std::move(name)) {}
    virtual ~CFileInfo() = default;

    virtual void Reset();
    // ReadInfo with no new path when the record has a name; false otherwise.
    bool Refresh();
    // Fills the record from a folder listing's entry; the entry's name when `name` is null.
    void SetFromEntry(const DirectoryEntry& entry, const std::string* name = nullptr);
    // Looks the entry up on disk (the path replaces the name when given). False, with the status
    // word saying so, when it is not there.
    bool ReadInfo(const std::string* path = nullptr);
    void SetPath(std::string text) { m_name = std::move(text); }
    void SetModifiedTimeValue(int64_t fileTime) { lastWriteTime = fileTime; }
    void SetSizeValue(uint64_t value) { size = value; }

    bool Exists() const { return (m_status & kStatusMissing) == 0; }
    uint64_t GetSize() const { return size; }
    uint32_t GetStatus() const { return m_status; }
    void SetStatus(uint32_t status) { m_status = status; }
    uint32_t GetLoaded() const { return m_loaded; }
    // The name as stored: a full path for a free-standing record, a bare name below a parent.
    const std::string& GetStoredName() const { return m_name; }
    // The final component of the full path.
    std::string GetName() const;
    virtual std::string GetFullPath() const { return m_name; }
    // The name before its last '.'; empty for a name whose only '.' is its first character.
    std::string GetTitle() const;
    // From the last '.' of the name on, dot included; empty without one.
    std::string GetExtension() const;
    std::string GetURL() const { return "file://" + GetFullPath(); }
    // The full path without its final component.
    std::string GetFolderPath() const;
    bool IsDots() const;
    bool HasAttributes(uint32_t mask) const { return (attributes & mask) != 0; }

    time_t GetModifiedTime() const;
    int64_t GetModifiedFileTime() const { return lastWriteTime; }
    time_t GetAccessTime() const;
    int64_t GetAccessFileTime() const { return lastAccessTime; }
    time_t GetCreationTime() const;
    int64_t GetCreationFileTime() const { return creationTime; }

    // "----" with R, A, S and H in the first to fourth places for read-only, archive, system and
    // hidden.
    std::string GetAttributeText() const;
    // Empty for a folder; the decimal size grouped as the user's locale groups digits.
    std::string GetSizeText() const;
    std::string GetModifiedTimeText() const { return FormatTime(lastWriteTime); }
    std::string GetAccessTimeText() const { return FormatTime(lastAccessTime); }
    std::string GetCreationTimeText() const { return FormatTime(creationTime); }
    // Local time as "%Y-%m-%d %H:%M:%S".
    static std::string FormatTime(int64_t fileTime);
    // The item's content open for reading through a `CContentReader`, when it was listed as a
    // regular file (through a link); never a FIFO, socket or device as listed, and the reader
    // refuses one put in the file's place since. Invalid when it cannot be opened.
    virtual UniqueFd OpenContent() const;
    // The size of what OpenContent reads as listed; UINT64_MAX when the listing does not tell.
    uint64_t ContentSize() const;
    // The icon of the item by what is known of it; never reads the disk, since a view asks for
    // every row it shows.
    virtual int GetIconIndex() const;

protected:
    // Whether a lookup follows a symbolic link to what it names. A free-standing record or the top
    // of a side tree names what the user chose; an item found in a folder is the link itself.
    virtual bool FollowsLinks() const { return true; }

private:
    std::string m_name;
    uint32_t m_status = kStatusReset;
    uint32_t m_loaded = 0;

    friend class CFileInfoEx;
};

// The coding record is not stored with each item: nothing sets it, and a tree holds an item for
// every file. GetCodingInfo answers the zero record.
class CFileInfoEx : public CFileInfo, public tagFILE_VERSON_INFO {
public:
    static constexpr uint32_t kNoCrc = 0xFFFFFFFF;

    using CFileInfo::CFileInfo;

    void Reset() override;
    // A file whose kind was read shows it.
    int GetIconIndex() const override;

    tagFILE_CODING_INFO GetCodingInfo() const { return {}; }
    // -1 not determined, missing or unreadable; 1 text; 2 binary.
    int32_t GetKind() const { return m_kind; }
    uint32_t GetCrc() const { return m_crc; }
    void SetCachedFacts(int32_t kind, uint32_t crc, const tagFILE_VERSON_INFO& version,
                        uint32_t loaded);
    // "major,minor,build,revision".
    std::string GetVersionText() const;
    // Hexadecimal without leading zeros; empty while no CRC was computed.
    std::string GetCrcText(bool upper) const;

    // The lazy readers: each reads once (again when forced) and returns what it guards.
    tagFILE_VERSON_INFO ReadVersion(bool force);
    int32_t ReadKind(bool force);
    uint32_t ReadCrc(bool force);

private:
    int32_t m_kind = -1;
    uint32_t m_crc = kNoCrc;
};

// The CRC-32 of zlib over a whole regular file, streamed; 0 for a path that is missing, is not a
// regular file or cannot be read.
uint32_t FileCrc32(const std::string& path);
// The same over an open file, read through a `CContentReader`.
uint32_t ContentCrc32(int fd, uint64_t expectedSize = UINT64_MAX);
// How much to ask of the next read of a file listed with `expectedSize` (UINT64_MAX: unknown)
// of which `done` bytes were read: the block, or less where the end is near, since a large
// request costs the kernel more even where the file is small.
size_t ReadSize(uint64_t expectedSize, uint64_t done, size_t block);

// Reads a file from its start in steps, for the content methods, which read many small files:
// the file was listed as a regular file, and is opened without asking the system again. What
// was put in its place since is refused without being drained: a FIFO refuses reads at an offset
// (ESPIPE), a folder refuses reads, and past the listed size the file is read on only once it is
// found to be a regular file, so that a device never streams on. A file of unknown listed size
// (UINT64_MAX) must have been found regular when it was opened.
class CContentReader {
public:
    CContentReader(int fd, uint64_t listedSize) : m_fd(fd), m_listedSize(listedSize) {}

    // The next at most `block` bytes into `data`: their count, 0 at the end, -1 on failure with
    // errno set. A read that stops short at the listed size is the end: no read is spent to
    // find it.
    ssize_t Next(char* data, size_t block);

private:
    int m_fd;
    uint64_t m_listedSize;
    uint64_t m_done = 0;
    bool m_ended = false;
    bool m_foundRegular = false;
};

}  // namespace vl
