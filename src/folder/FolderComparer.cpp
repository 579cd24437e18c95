/*
 * Loads and saves the two program-wide settings holders, each with its base options and its recent
 * lists, and admits folders to the recent lists.
 */
#include "folder/FolderComparer.h"

#include <sys/stat.h>

#include "platform/SettingsStore.h"

namespace vl {

bool CFolderComparer::Load(const CSettingsStore& store) {
    CFolderCompareOptions::Load(store);
    recentFind.Read(store);
    return true;
}

bool CFolderComparer::Save(CSettingsStore& store) const {
    store.BeginBatch();
    CFolderCompareOptions::Save(store);
    recentFind.Write(store);
    return store.EndBatch();
}

// Nothing is added for a side other than 0 or 1, for an empty path, or for a path stat cannot
// reach; stat follows links, so a link to nothing is refused.
void CFolderComparerEx::AddRecentFolder(int side, const std::string& path) {
    struct stat status {};
    if (side < 0 || side > 1 || path.empty() || ::stat(path.c_str(), &status) != 0) return;
    recentFolders[side].Add(path);
}

bool CFolderComparerEx::Load(const CSettingsStore& store) {
    CFolderCompareOptionsEx::Load(store);
    for (CSettingsRecentList& list : recentFolders)
        list.Read(store);
    return true;
}

bool CFolderComparerEx::Save(CSettingsStore& store) const {
    store.BeginBatch();
    CFolderCompareOptionsEx::Save(store);
    for (const CSettingsRecentList& list : recentFolders)
        list.Write(store);
    return store.EndBatch();
}

}  // namespace vl
