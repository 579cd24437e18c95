/*
 * Applies a filter set to one directory entry or folder item; each test answers whether the thing
 * shown is excluded. The combined ExcludesEntry and ExcludesItem pick a half by whether the item
 * is a folder. They then chain the name, time, size, attribute and (for items only) kind tests
 * with ||, so the first test that excludes ends the check. Name lists are ';'-separated patterns
 * matched by MatchWildcard.
 */
#include "folder/FilterTests.h"

#include "folder/FolderItem.h"
#include "platform/FileStatus.h"
#include "platform/Wildcard.h"

namespace vl {
namespace {

// Because these masks equal the listing's bits, ExcludesAttributes can AND entry and item
// attributes directly.
static_assert(kAttributeReadOnly == DirectoryEntry::kReadOnly &&
                  kAttributeHidden == DirectoryEntry::kHidden &&
                  kAttributeSystem == DirectoryEntry::kSystem &&
                  kAttributeArchive == DirectoryEntry::kArchive,
              "the attribute masks of the filters test the bits of folder listings");

// Patterns are separated by ';'. Empty pieces are skipped; blanks belong to the pattern.
bool AnyPatternAccepts(std::string_view list, std::string_view name) {
    // "*.c;;*.h;" tests only "*.c" and "*.h"; an empty list accepts nothing.
    while (!list.empty()) {
        const size_t at = list.find(';');
        const std::string_view pattern = list.substr(0, at);
        if (!pattern.empty() && MatchWildcard(pattern, name)) return true;
        if (at == std::string_view::npos) break;
        list.remove_prefix(at + 1);
    }
    return false;
}

}  // namespace

bool ExcludesName(const CNameFilter& filter, std::string_view name) {
    // Exclusion wins: a name the include list accepts is still excluded by any matching exclude
    // pattern.
    if (!filter.IncludesEverything() && !AnyPatternAccepts(filter.include, name)) return true;
    return AnyPatternAccepts(filter.exclude, name);
}

bool ExcludesTime(const CTimeFilter& filter, int64_t calendarTime) {
    // With timeFrom 100, time 100 passes and 99 is excluded.
    if (filter.timeFrom != 0 && calendarTime < filter.timeFrom) return true;
    return filter.timeTo != 0 && calendarTime > filter.timeTo;
}

bool ExcludesSize(const CSizeFilter& filter, uint64_t size) {
    if (filter.sizeMin != 0 && size < filter.sizeMin) return true;
    return filter.sizeMax != 0 && size > filter.sizeMax;
}

bool ExcludesAttributes(const CAttributeFilter& filter, uint32_t attributes) {
    // Any shared bit excludes: a hidden read-only file is excluded when either bit is in the mask.
    return (filter.attributeExclude & attributes) != 0;
}

bool ExcludesKind(const CTypeFilter& filter, int32_t kind) {
    // Only the text and binary bits judge files: an unknown kind (all bits) must not be dropped
    // because directories are excluded.
    const uint32_t fileTypes = filter.typeExclude & (kTypeExcludeText | kTypeExcludeBinary);
    // Kind -1 casts to all bits set, so it meets whichever text or binary bit is excluded.
    return (fileTypes & static_cast<uint32_t>(kind)) != 0;
}

int64_t FileTimeToCalendarTime(int64_t fileTime) {
    return static_cast<int64_t>(TimespecFromFileTime(fileTime).tv_sec);
}

bool ExcludesEntry(const CFileFilters& filters, const DirectoryEntry& entry) {
    // Folders always pass here; the folder half judges them.
    if (entry.IsFolder()) return false;
    return ExcludesName(filters, entry.name) ||
           ExcludesTime(filters, FileTimeToCalendarTime(entry.lastWriteTime)) ||
           ExcludesSize(filters, entry.size) || ExcludesAttributes(filters, entry.attributes);
}

bool ExcludesEntry(const CFolderFilters& filters, const DirectoryEntry& entry) {
    if (!entry.IsFolder()) return false;
    return ExcludesName(filters, entry.name) ||
           ExcludesTime(filters, FileTimeToCalendarTime(entry.lastWriteTime)) ||
           ExcludesAttributes(filters, entry.attributes);
}

bool ExcludesEntry(const CFileFiltersEx& filters, const DirectoryEntry& entry) {
    return entry.IsFolder() ? ExcludesEntry(filters.folder, entry)
                            : ExcludesEntry(filters.file, entry);
}

bool ExcludesItem(const CFileFilters& filters, CFolderItem& item) {
    if (item.IsFolder()) return false;
    // The kind is read before the name test, so a file later excluded by name still has its kind
    // read. With no type exclusions ReadKind is skipped, and ExcludesKind cannot exclude because
    // fileTypes is 0.
    if (filters.typeExclude != 0) item.ReadKind(/*force=*/false);
    return ExcludesName(filters, item.GetName()) ||
           ExcludesTime(filters, FileTimeToCalendarTime(item.GetModifiedFileTime())) ||
           ExcludesSize(filters, item.GetSize()) ||
           ExcludesAttributes(filters, item.attributes) || ExcludesKind(filters, item.GetKind());
}

bool ExcludesItem(const CFolderFilters& filters, const CFolderItem& item) {
    if (!item.IsFolder()) return false;
    // Folders have no size or kind test.
    return ExcludesName(filters, item.GetName()) ||
           ExcludesTime(filters, FileTimeToCalendarTime(item.GetModifiedFileTime())) ||
           ExcludesAttributes(filters, item.attributes);
}

bool ExcludesItem(const CFileFiltersEx& filters, CFolderItem& item) {
    // item is non-const because the file half may read its kind.
    return item.IsFolder() ? ExcludesItem(filters.folder, item) : ExcludesItem(filters.file, item);
}

}  // namespace vl
