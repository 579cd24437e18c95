#pragma once
// A recently-used list kept in the settings store: a section whose values "1", "2", ... hold the
// entries, most recent first.
//
//     CSettingsRecentList patterns(kRecentTextPatterns);
//     patterns.Read(store);
//     patterns.Add("^#include");
//     patterns.Write(store);

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class CSettingsStore;

// Where a recent list is kept and how many entries it holds.
struct RecentListPlace {
    const char* section;
    size_t capacity;
};

// Every recent list of the program. Lists kept per side have one place for each side, left
// first.
inline constexpr RecentListPlace kRecentFiles{"Recent\\Files", 10};
inline constexpr RecentListPlace kRecentComparisonFiles{"Recent\\Comparisons", 10};
inline constexpr RecentListPlace kRecentTextPatterns{"Comparisons\\File\\Text\\Recent\\RegExp", 20};
inline constexpr RecentListPlace kRecentTextFiles[2] = {
    {"Comparisons\\File\\Text\\Recent\\Files\\1", 20},
    {"Comparisons\\File\\Text\\Recent\\Files\\2", 20}};
inline constexpr RecentListPlace kRecentBinaryFiles[2] = {
    {"Comparisons\\File\\Binary\\Recent\\Files\\1", 20},
    {"Comparisons\\File\\Binary\\Recent\\Files\\2", 20}};
inline constexpr RecentListPlace kRecentFolders[2] = {
    {"Comparisons\\Folder\\Recent\\Folders\\1", 20},
    {"Comparisons\\Folder\\Recent\\Folders\\2", 20}};
inline constexpr RecentListPlace kRecentFolderFind{"Comparisons\\Folder\\Recent\\Find", 20};
inline constexpr RecentListPlace kRecentCopyTargets{"Comparisons\\Folder\\Recent\\CopyTo", 20};
inline constexpr RecentListPlace kRecentEditorFind{"Components\\SyntaxEdit\\Recent\\Find", 20};
inline constexpr RecentListPlace kRecentEditorReplace{"Components\\SyntaxEdit\\Recent\\Replace",
                                                      20};
inline constexpr RecentListPlace kRecentSearchFolders{"Components\\SyntaxEdit\\Recent\\LookIn", 20};
inline constexpr RecentListPlace kRecentHexFind{"Components\\HexEdit\\Recent\\Find", 20};

class CSettingsRecentList {
public:
    CSettingsRecentList(std::string section, size_t capacity);
    explicit CSettingsRecentList(const RecentListPlace& place)
        : CSettingsRecentList(place.section, place.capacity) {}
    virtual ~CSettingsRecentList();

    const std::string& Section() const { return m_section; }
    size_t Capacity() const { return m_capacity; }
    const std::vector<std::string>& Entries() const { return m_entries; }
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const std::string& operator[](size_t index) const { return m_entries[index]; }

    // Puts the entry first; an equal entry already in the list moves to the front. Empty entries
    // are not added. The oldest entry drops out when the list is full.
    void Add(std::string_view entry);
    void Remove(size_t index);
    void Clear() { m_entries.clear(); }

    // Reads entries "1" to the capacity; empty and repeated ones are skipped.
    void Read(const CSettingsStore& store);
    // Writes every entry and removes stored entries beyond the list's end.
    bool Write(CSettingsStore& store) const;

protected:
    // Entries are equal when they are byte-equal; a list of paths may compare them otherwise.
    virtual bool SameEntry(std::string_view a, std::string_view b) const { return a == b; }

private:
    std::string m_section;
    size_t m_capacity;
    std::vector<std::string> m_entries;
};

}  // namespace vl
