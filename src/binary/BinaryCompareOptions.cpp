/*
 * Reads and writes the binary comparison settings through a table of setting fields, and, for the
 * comparer, the two recent-file lists alongside them. The comparer loads everything from its store
 * when constructed and writes everything back in one batch when destroyed, so changes made during
 * its life persist only when a store was given.
 */
#include "binary/BinaryCompareOptions.h"

#include <sys/stat.h>

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {
namespace {

using Options = CBinaryCompareOptions;

// One entry per persisted member, pairing the section and key with the member it fills; Load and
// Save both walk this table.
constexpr SettingField<Options> kFields[] = {
    {Options::kSection, "AutoRecompare", &Options::autoRecompare},
};

}  // namespace

bool CBinaryCompareOptions::Load(const CSettingsStore& store) {
    LoadSettingFields(store, kFields, *this, CBinaryCompareOptions());
    return true;
}

bool CBinaryCompareOptions::Save(CSettingsStore& store) const {
    return SaveSettingFields(store, kFields, *this);
}

CBinaryComparer::CBinaryComparer(CSettingsStore* store)
    : recentFiles{CSettingsRecentList(kRecentBinaryFiles[0]),
                  CSettingsRecentList(kRecentBinaryFiles[1])},
      m_store(store) {
    if (m_store) Load(*m_store);
}

CBinaryComparer::~CBinaryComparer() {
    if (m_store) Save(*m_store);
}

void CBinaryComparer::AddRecentFile(int side, const std::string& path) {
    struct stat status {};
    // Side must be 0 for left or 1 for right; an empty path or one that stat cannot find is
    // dropped without a word.
    if (side < 0 || side > 1 || path.empty() || ::stat(path.c_str(), &status) != 0) return;
    recentFiles[side].Add(path);
}

bool CBinaryComparer::Load(const CSettingsStore& store) {
    CBinaryCompareOptions::Load(store);
    for (CSettingsRecentList& list : recentFiles)
        list.Read(store);
    return true;
}

bool CBinaryComparer::Save(CSettingsStore& store) const {
    store.BeginBatch();
    CBinaryCompareOptions::Save(store);
    for (const CSettingsRecentList& list : recentFiles)
        list.Write(store);
    return store.EndBatch();
}

}  // namespace vl
