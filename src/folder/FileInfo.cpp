/*
 * Fills file records and derives what the folder views show from them. Reset clears the facts but
 * keeps the stored name; ReadInfo or SetFromEntry then refill the facts and set the loaded word to
 * kLoadedInfo. CFileInfoEx adds lazy readers, each guarded by its own loaded bit and re-run only
 * when forced. The CRC is streamed through CContentReader, whose reads ReadSize sizes to one byte
 * past the listed size, so a short read there marks the end without another read.
 */
#include "folder/FileInfo.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <memory>

#include "folder/FileVersion.h"
#include "folder/FilterTests.h"
#include "platform/DirectoryEntry.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "text/TextFunctions.h"

namespace vl {
namespace {

// Large reads: the checksum of a big tree is bound by the reads, not by the sum.
constexpr size_t kCrcBlock = 256 * 1024;

// The name without the slashes that may end it ("/tmp/a/" names "a").
std::string_view TrimTrailingSlashes(std::string_view path) {
    // At least one character is kept, so "/" and "///" both become "/".
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

// Digits grouped as the locale's LC_NUMERIC asks: `grouping` gives the sizes of the groups from
// the right, its last size repeating; CHAR_MAX or a size of 0 ends grouping.
std::string GroupDigits(std::string digits, const char* separator, const char* grouping) {
    // Example: "1234567" with "," and grouping {3, 0} gives "1234,567" and then "1,234,567". The 0
    // after 3 keeps the rule at 3, and the loop stops once the 1 left is no longer than a group.
    if (!separator || !*separator || !grouping) return digits;
    size_t end = digits.size();
    for (const char* rule = grouping; *rule > 0 && *rule != CHAR_MAX;) {
        // Stops while the remaining digits still fit one group, so "123" gets no leading
        // separator.
        if (end <= static_cast<size_t>(*rule)) break;
        end -= static_cast<size_t>(*rule);
        digits.insert(end, separator);
        if (rule[1] != 0) ++rule;
    }
    return digits;
}

}  // namespace

void CFileInfo::Reset() {
    // Only the fact fields are zeroed; m_name survives, which lets Refresh look the same path up
    // again.
    static_cast<tagFILE_INFO&>(*this) = tagFILE_INFO{};
    m_status = kStatusReset;
    m_loaded = 0;
}

bool CFileInfo::Refresh() {
    // An empty name gives false without touching the record.
    return !m_name.empty() && ReadInfo();
}

void CFileInfo::SetFromEntry(const DirectoryEntry& entry, const std::string* name) {
    Reset();
    m_name = name ? *name : entry.name;
    attributes = entry.attributes;
    size = entry.IsFolder() ? 0 : entry.size;
    creationTime = entry.creationTime;
    lastAccessTime = entry.lastAccessTime;
    lastWriteTime = entry.lastWriteTime;
    // Reset cleared the link bit, so it reflects this entry alone.
    if (entry.symbolicLink) m_status |= kStatusLink;
    m_loaded = kLoadedInfo;
}

bool CFileInfo::ReadInfo(const std::string* path) {
    Reset();
    if (path) m_name = *path;
    FileStatus status;
    // On failure the status becomes exactly kStatusMissing, dropping the kStatusReset bits, while
    // the facts stay zero and the loaded word stays 0.
    if (!GetFileStatus(GetFullPath(), status, FollowsLinks())) {
        m_status = kStatusMissing;
        return false;
    }
    attributes = AttributesOf(GetName(), status);
    size = status.IsDirectory() ? 0 : status.size;
    creationTime = status.creationTime;
    lastAccessTime = status.lastAccessTime;
    lastWriteTime = status.lastWriteTime;
    if (status.IsSymbolicLink()) m_status |= kStatusLink;
    m_loaded = kLoadedInfo;
    return true;
}

std::string CFileInfo::GetName() const {
    // A bare name is answered as stored; only a name with a slash goes through GetFullPath. For
    // example, "/tmp/a/" gives "a".
    if (m_name.find('/') == std::string::npos) return m_name;
    const std::string full = GetFullPath();
    const std::string_view path = TrimTrailingSlashes(full);
    if (path == "/") return std::string(path);
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string CFileInfo::GetTitle() const {
    const std::string name = GetName();
    // Example: "a.tar.gz" has title "a.tar" and extension ".gz"; ".bashrc" has an empty title and
    // extension ".bashrc".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileInfo::GetExtension() const {
    const std::string name = GetName();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string CFileInfo::GetFolderPath() const {
    const std::string full = GetFullPath();
    const std::string_view path = TrimTrailingSlashes(full);
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // Example: "/tmp/a" gives "/tmp", "/a" gives "/" since a slash at 0 keeps the root, and "a"
    // gives "".
    return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

bool CFileInfo::IsDots() const {
    // Tests the stored name, so a stored path ending in "/.." is not dots.
    return HasAttributes(DirectoryEntry::kDirectory) && (m_name == "." || m_name == "..");
}

time_t CFileInfo::GetModifiedTime() const {
    return static_cast<time_t>(FileTimeToCalendarTime(lastWriteTime));
}

time_t CFileInfo::GetAccessTime() const {
    return static_cast<time_t>(FileTimeToCalendarTime(lastAccessTime));
}

time_t CFileInfo::GetCreationTime() const {
    return static_cast<time_t>(FileTimeToCalendarTime(creationTime));
}

std::string CFileInfo::GetAttributeText() const {
    std::string text = "----";
    if (HasAttributes(DirectoryEntry::kReadOnly)) text[0] = 'R';
    if (HasAttributes(DirectoryEntry::kArchive)) text[1] = 'A';
    if (HasAttributes(DirectoryEntry::kSystem)) text[2] = 'S';
    if (HasAttributes(DirectoryEntry::kHidden)) text[3] = 'H';
    return text;
}

std::string CFileInfo::GetSizeText() const {
    if (HasAttributes(DirectoryEntry::kDirectory)) return {};
    const lconv* numeric = std::localeconv();
    return GroupDigits(std::to_string(size), numeric ? numeric->thousands_sep : nullptr,
                       numeric ? numeric->grouping : nullptr);
}

std::string CFileInfo::FormatTime(int64_t fileTime) {
    const time_t seconds = static_cast<time_t>(FileTimeToCalendarTime(fileTime));
    tm local{};
    // A time that localtime_r cannot convert yields an empty text, as does an strftime result that
    // does not fit.
    if (!localtime_r(&seconds, &local)) return {};
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

int CFileInfo::GetIconIndex() const {
    // The first match wins: a missing entry shows as missing whatever its attributes, and a folder
    // wins over the link bit.
    if (!Exists()) return kIconMissing;
    if (HasAttributes(DirectoryEntry::kDirectory)) return kIconFolder;
    if (m_status & kStatusLink) return kIconLink;
    if (HasAttributes(DirectoryEntry::kSystem)) return kIconSpecial;
    return kIconFile;
}

int CFileInfoEx::GetIconIndex() const {
    const int icon = CFileInfo::GetIconIndex();
    // Only the plain file icon is refined, and only after ReadKind has run; nothing here reads the
    // disk.
    if (icon != kIconFile || (GetLoaded() & kLoadedKind) == 0) return icon;
    if (m_kind == 1) return kIconTextFile;
    if (m_kind == 2) return kIconBinaryFile;
    return icon;
}

void CFileInfoEx::Reset() {
    CFileInfo::Reset();
    // The base Reset zeroed the loaded word, so the lazy readers run again; -1 and kNoCrc mark
    // kind and CRC as not computed.
    static_cast<tagFILE_VERSON_INFO&>(*this) = tagFILE_VERSON_INFO{};
    m_kind = -1;
    m_crc = kNoCrc;
}

void CFileInfoEx::SetCachedFacts(int32_t kind, uint32_t crc, const tagFILE_VERSON_INFO& version,
                                 uint32_t loaded) {
    // The loaded word is replaced whole, so the caller must include kLoadedInfo and any other bit
    // it wants kept.
    m_kind = kind;
    m_crc = crc;
    static_cast<tagFILE_VERSON_INFO&>(*this) = version;
    m_loaded = loaded;
}

std::string CFileInfoEx::GetVersionText() const {
    char text[48];
    // Example: versionMS 0x00010002 and versionLS 0x00030004 give "1,2,3,4".
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", versionMS >> 16, versionMS & 0xFFFF,
                  versionLS >> 16, versionLS & 0xFFFF);
    return text;
}

std::string CFileInfoEx::GetCrcText(bool upper) const {
    if (m_crc == kNoCrc) return {};
    char text[16];
    std::snprintf(text, sizeof text, upper ? "%X" : "%x", m_crc);
    return text;
}

tagFILE_VERSON_INFO CFileInfoEx::ReadVersion(bool force) {
    // The version is cleared first, so a failed read leaves 0.0.0.0. The loaded bit is set even
    // then, so a failed read is not retried unless forced.
    if (force || (m_loaded & kLoadedVersion) == 0) {
        static_cast<tagFILE_VERSON_INFO&>(*this) = tagFILE_VERSON_INFO{};
        // Only regular files are read: a FIFO or device is never opened.
        CFileVersion version;
        if (!HasAttributes(DirectoryEntry::kSystem) && version.Read(GetFullPath())) {
            versionMS = version.fixed.fileVersionMS;
            versionLS = version.fixed.fileVersionLS;
        }
        m_loaded |= kLoadedVersion;
    }
    return *this;
}

int32_t CFileInfoEx::ReadKind(bool force) {
    if (force || (m_loaded & kLoadedKind) == 0) {
        // A FIFO, socket or device has no content to judge; DetectFileKind would call it text.
        m_kind = HasAttributes(DirectoryEntry::kSystem)
                     ? -1
                     : static_cast<int32_t>(DetectFileKind(GetFullPath()));
        m_loaded |= kLoadedKind;
    }
    return m_kind;
}

uint32_t CFileInfoEx::ReadCrc(bool force) {
    if (force || (m_loaded & kLoadedCrc) == 0) {
        // Starting from 0 means a folder, a special file or one that cannot be opened all end with
        // CRC 0 and are still marked loaded.
        m_crc = 0;
        if (!HasAttributes(DirectoryEntry::kDirectory | DirectoryEntry::kSystem))
            if (const UniqueFd fd = OpenContent()) m_crc = ContentCrc32(fd.get(), ContentSize());
        m_loaded |= kLoadedCrc;
    }
    return m_crc;
}

uint32_t FileCrc32(const std::string& path) {
    const UniqueFd fd = OpenRegularFile(path);
    return fd ? ContentCrc32(fd.get()) : 0;
}

uint32_t ContentCrc32(int fd, uint64_t expectedSize) {
    // One buffer for every file of the thread, not mapped and faulted in again for each.
    thread_local const std::unique_ptr<char[]> block(new char[kCrcBlock]);
    uLong crc = crc32(0L, Z_NULL, 0);
    CContentReader reader(fd, expectedSize);
    for (;;) {
        const ssize_t got = reader.Next(block.get(), kCrcBlock);
        // A failed read discards the partial sum; 0 is also the answer for an unreadable file.
        if (got < 0) return 0;
        if (got == 0) break;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(block.get()), static_cast<size_t>(got));
    }
    return static_cast<uint32_t>(crc);
}

ssize_t CContentReader::Next(char* data, size_t block) {
    // Once the end is seen, later calls return 0 without reading.
    if (m_ended) return 0;
    // Example: listed 10 bytes with an 11-byte request. A reply of 10 is the end and fstat is
    // never called; a reply of 11 means the file grew, so the next call checks once that it is
    // still regular.
    if (m_done > m_listedSize && !m_foundRegular) {
        struct stat status {};
        if (::fstat(m_fd, &status) != 0) return -1;
        if (!S_ISREG(status.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        m_foundRegular = true;
    }
    const size_t ask = ReadSize(m_listedSize, m_done, block);
    const ssize_t got = RetryOnInterrupt(
        [&] { return ::pread(m_fd, data, ask, static_cast<off_t>(m_done)); });
    if (got <= 0) {
        // A failed read returns -1 without marking the end, so a later call reads again.
        m_ended = got == 0;
        return got;
    }
    m_done += static_cast<uint64_t>(got);
    if (static_cast<size_t>(got) < ask && m_done >= m_listedSize) m_ended = true;
    return got;
}

uint64_t CFileInfo::ContentSize() const {
    // A link's own size is the length of what it says, not that of the file it names.
    return (m_status & kStatusLink) ? UINT64_MAX : size;
}

size_t ReadSize(uint64_t expectedSize, uint64_t done, size_t block) {
    // One byte past the expected end: a read that stops short of it has found the end.
    if (expectedSize == UINT64_MAX || done > expectedSize) return block;
    // Example: listed 100 bytes with a 256 KiB block asks for 101 bytes at offset 0, and then 1
    // byte at offset 100. The +1 cannot overflow because UINT64_MAX was handled above.
    return static_cast<size_t>(std::min<uint64_t>(block, expectedSize - done + 1));
}

UniqueFd CFileInfo::OpenContent() const {
    return OpenRegularFile(GetFullPath());
}

}  // namespace vl
