#pragma once
// The tests a filter set applies to one file or folder: name, last-write time, size, attributes
// and kind. Each answers true when the filter excludes what it is shown.

#include "folder/FileFilters.h"
#include "platform/DirectoryEntry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

class CFolderItem;

// Include list first: empty, "*" or "*.*" let every name through, otherwise some pattern must
// accept the name; then any exclude pattern that accepts it excludes it. Case is ignored.
bool ExcludesName(const CNameFilter& filter, std::string_view name);
// Bounds are inclusive calendar seconds; 0 leaves that side open.
bool ExcludesTime(const CTimeFilter& filter, int64_t calendarTime);
// Bounds are inclusive byte counts; 0 leaves that side open.
bool ExcludesSize(const CSizeFilter& filter, uint64_t size);
bool ExcludesAttributes(const CAttributeFilter& filter, uint32_t attributes);
// Kind 1 text, 2 binary, -1 unknown. An unknown kind shares every bit, so it is excluded as soon
// as text or binary files are; the directory bit excludes no file.
bool ExcludesKind(const CTypeFilter& filter, int32_t kind);

// Calendar seconds of a file time (100-ns units since 1601-01-01 UTC), rounded down to the
// second; file times before 1970 give negative seconds.
int64_t FileTimeToCalendarTime(int64_t fileTime);

// A folder entry is never excluded by the file part; a file entry goes through the name, time,
// size and attribute tests. Its kind is not known before the file is read, so types do not count.
bool ExcludesEntry(const CFileFilters& filters, const DirectoryEntry& entry);
// A file entry is never excluded by the folder part; a folder goes through the name, time and
// attribute tests.
bool ExcludesEntry(const CFolderFilters& filters, const DirectoryEntry& entry);
// Folders are judged by the folder part, files by the file part.
bool ExcludesEntry(const CFileFiltersEx& filters, const DirectoryEntry& entry);

// A folder item is never excluded by the file part; a file goes through the name, time, size,
// attribute and type tests, reading its kind only when types are excluded.
bool ExcludesItem(const CFileFilters& filters, CFolderItem& item);
// A file item is never excluded by the folder part; a folder goes through the name, time and
// attribute tests.
bool ExcludesItem(const CFolderFilters& filters, const CFolderItem& item);
// Folders are judged by the folder part, files by the file part.
bool ExcludesItem(const CFileFiltersEx& filters, CFolderItem& item);

}  // namespace vl
