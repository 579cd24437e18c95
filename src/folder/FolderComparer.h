#pragma once
// The program-wide folder comparison settings as the program holds them: the defaults of new
// comparisons (CFolderCompareOptions, CFolderCompareOptionsEx) with the recent lists that go
// with them. One of each exists for the whole program.

#include <string>

#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "platform/SettingsRecentList.h"

namespace vl {

class CSettingsStore;

class CFolderComparer : public CFolderCompareOptions {
public:
    CSettingsRecentList recentFind{kRecentFolderFind};  // texts of the folder find box

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

class CFolderComparerEx : public CFolderCompareOptionsEx {
public:
    CSettingsRecentList recentFolders[2] = {CSettingsRecentList(kRecentFolders[0]),
                                            CSettingsRecentList(kRecentFolders[1])};

    // A compared folder joins its side's list when the path is not empty and exists.
    void AddRecentFolder(int side, const std::string& path);

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl
