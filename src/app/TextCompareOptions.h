#pragma once
// The program-wide text comparison settings: the methods word and pattern that new text
// comparisons start from, the display choices, and the recent patterns and files.
// Read at start-up, written when the program ends.

#include <cstdint>
#include <string>

#include "platform/SettingsRecentList.h"
#include "textcompare/TextCompareParams.h"

namespace vl {

class CSettingsStore;

class CTextCompareOptions {
public:
    static constexpr const char* kSection = "Comparisons\\File\\Text\\Settings";

    CTextCompareOptions();

    bool highlightSyntax = true;
    bool autoRecompare = true;
    uint32_t defaultMethods = kDefaultTextMethods;
    std::string defaultRegExp;
    int32_t lineDetails = 2;  // 2 highlights inline differences, 0 does not
    bool highlightIgnored = true;
    bool mapBar = true;
    bool mergingButtons = true;
    int32_t displayFilters = 0;
    bool goToFirstDifference = false;

    CSettingsRecentList recentRegExp;
    CSettingsRecentList recentFiles[2];  // left, right

    // Adds a compared file to its side's list when the path names an existing file.
    void AddRecentFile(int side, const std::string& path);

    // Reads the settings and the recent lists; never fails.
    bool Load(const CSettingsStore& store);
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl
