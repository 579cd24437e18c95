#pragma once
// The binary comparison settings and the files compared recently on each side. Read at start-up;
// the comparer writes them back when it goes away.

#include <string>

#include "platform/SettingsRecentList.h"

namespace vl {

class CSettingsStore;

class CBinaryCompareOptions {
public:
    static constexpr const char* kSection = "Comparisons\\File\\Binary\\Settings";

    bool autoRecompare = true;  // compare again after every change

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

class CBinaryComparer : public CBinaryCompareOptions {
public:
    // Reads the settings from `store` when one is given, and writes them back to it on
    // destruction.
    explicit CBinaryComparer(CSettingsStore* store = nullptr);
    ~CBinaryComparer();
    CBinaryComparer(const CBinaryComparer&) = delete;
    CBinaryComparer& operator=(const CBinaryComparer&) = delete;

    CSettingsRecentList recentFiles[2];  // left, right

    // Adds a compared file to its side's list when the path names an existing file.
    void AddRecentFile(int side, const std::string& path);

    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;

private:
    CSettingsStore* m_store;
};

}  // namespace vl
