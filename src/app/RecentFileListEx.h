#pragma once
// The recent files and recent comparison files: ten paths each, most recent first, shown in a
// submenu with short names.

#include <cstddef>
#include <string>

#include "platform/SettingsRecentList.h"

namespace vl {

class CRecentFileListEx : public CSettingsRecentList {
public:
    static constexpr size_t kMenuNameLength = 30;  // characters shown of each path

    // kRecentFiles or kRecentComparisonFiles.
    explicit CRecentFileListEx(const RecentListPlace& place);

    // Adds the path when it is not empty and names an existing file.
    bool AddIfExists(const std::string& path);
    // The menu text of an entry: "&1 " to "&9 ", then "&0 ", and the path shortened to at most
    // 30 characters with every "&" doubled.
    std::string MenuText(size_t index) const;

protected:
    bool SameEntry(std::string_view a, std::string_view b) const override;
};

// Shortens a path to at most maxLength characters (UTF-8 characters, not bytes) by putting "..."
// for folders in its middle, keeping the first folder and as many trailing parts as fit; a name
// that alone is too long is shown whole.
std::string AbbreviatePath(const std::string& path, size_t maxLength);

}  // namespace vl
