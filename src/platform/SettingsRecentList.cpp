/*
 * Keeps a recent list most recent first in memory, read from and written to the numbered values of
 * one section. Add and Read both use the overridable SameEntry, so the list holds no two equal
 * entries.
 */
#include "platform/SettingsRecentList.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace vl {

CSettingsRecentList::CSettingsRecentList(std::string section, size_t capacity)
    : m_section(std::move(section)), m_capacity(capacity) {}

CSettingsRecentList::~CSettingsRecentList() = default;

void CSettingsRecentList::Add(std::string_view entry) {
    if (entry.empty() || m_capacity == 0) return;
    auto same = std::find_if(m_entries.begin(), m_entries.end(),
                             [&](const std::string& held) { return SameEntry(held, entry); });
    // Removing the equal entry first means re-adding the third of three entries in a list of
    // capacity 3 just moves it to the front, with nothing dropped.
    if (same != m_entries.end()) m_entries.erase(same);
    m_entries.insert(m_entries.begin(), std::string(entry));
    if (m_entries.size() > m_capacity) m_entries.resize(m_capacity);
}

void CSettingsRecentList::Remove(size_t index) {
    if (index < m_entries.size()) m_entries.erase(m_entries.begin() + static_cast<long>(index));
}

void CSettingsRecentList::Read(const CSettingsStore& store) {
    m_entries.clear();
    for (size_t n = 1; n <= m_capacity; ++n) {
        std::string entry = store.GetProfileString(m_section, std::to_string(n), "");
        // Gaps are skipped, so stored values "1" and "3" read as a two-entry list; the next Write
        // stores them as "1" and "2".
        if (entry.empty()) continue;
        const bool repeated =
            std::any_of(m_entries.begin(), m_entries.end(),
                        [&](const std::string& held) { return SameEntry(held, entry); });
        if (!repeated) m_entries.push_back(std::move(entry));
    }
}

bool CSettingsRecentList::Write(CSettingsStore& store) const {
    // The batch turns every write and deletion below into one commit of the file.
    store.BeginBatch();
    bool ok = true;
    for (size_t n = 1; n <= m_capacity; ++n) {
        if (n <= m_entries.size())
            ok = store.WriteProfileString(m_section, std::to_string(n), m_entries[n - 1]) && ok;
        else
            ok = store.DeleteProfileValue(m_section, std::to_string(n)) && ok;
    }
    // EndBatch does the actual commit, so a failure there also makes the result false.
    return store.EndBatch() && ok;
}

}  // namespace vl
