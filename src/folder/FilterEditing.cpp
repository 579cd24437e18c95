/*
 * Implements the editor's changes to a CFileFiltersEx, apart from any window: size bounds
 * converted to and from kilobytes, defaults for emptied include lists, and the list of file types.
 * CollectFileTypes walks each folder recursively into one set that ignores case. The Include and
 * Exclude functions join the checked types with ';' into the file name lists.
 */
#include "folder/FilterEditing.h"

#include <algorithm>
#include <set>

#include "platform/DirectoryEntry.h"
#include "platform/Wildcard.h"

namespace vl {
namespace {

// No trailing separator; an empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) {
        if (!list.empty()) list += ';';
        list += entry;
    }
    return list;
}

// Types are told apart as the name filters tell names apart: without regard to case.
struct LessIgnoringCase {
    // Compares bytes after FoldNameByte, so "*.TXT" and "*.txt" are one key and the set keeps the
    // spelling it saw first.
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return FoldNameByte(x) < FoldNameByte(y); });
    }
};

void CollectTypes(const std::string& folder, std::set<std::string, LessIgnoringCase>& types) {
    // The listing's result is ignored, so a folder that fails partway still adds the entries it
    // delivered. Subfolders are visited only after the listing has finished.
    std::vector<std::string> subfolders;
    (void)ForEachDirectoryEntry(folder, [&](DirectoryEntry& entry) {
        if (entry.IsFolder()) {
            subfolders.push_back(folder + "/" + entry.name);
        } else if (const size_t dot = entry.name.rfind('.'); dot != std::string::npos) {
            types.insert("*" + entry.name.substr(dot));
        }
        return true;
    });
    for (const std::string& subfolder : subfolders)
        CollectTypes(subfolder, types);
}

}  // namespace

uint64_t SizeBoundToKilobytes(uint64_t bytes) {
    // Rounds down: 2047 bytes show as 1.
    return bytes / 1024;
}

uint64_t KilobytesToSizeBound(uint64_t kilobytes) {
    // Saturates rather than overflows: any count above UINT64_MAX / 1024 gives UINT64_MAX, while
    // 4194304 gives 4294967296.
    return kilobytes > UINT64_MAX / 1024 ? UINT64_MAX : kilobytes * 1024;
}

std::string FileIncludeFromEditor(const std::string& text) {
    return text.empty() ? "*.*" : text;
}

std::string FolderIncludeFromEditor(const std::string& text) {
    return text.empty() ? "*" : text;
}

std::vector<std::string> CollectFileTypes(std::initializer_list<std::string> folders) {
    std::set<std::string, LessIgnoringCase> types;
    for (const std::string& folder : folders)
        CollectTypes(folder, types);
    return {types.begin(), types.end()};
}

void IncludeOnlyFileTypes(CFileFiltersEx& filters, const std::vector<std::string>& checked) {
    filters.file.include = Joined(checked);
    filters.file.exclude.clear();
}

void ExcludeFileTypes(CFileFiltersEx& filters, const std::vector<std::string>& checked) {
    filters.file.include = "*.*";
    filters.file.exclude = Joined(checked);
}

void IncludeAllFileTypes(CFileFiltersEx& filters) {
    // SetDefaults also resets every other field, the folder half and the bounds included, before
    // the file include list is set.
    filters.SetDefaults();
    filters.file.include = "*.*";
}

}  // namespace vl
