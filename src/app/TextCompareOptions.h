#pragma once
// The program-wide text comparison settings: the methods word and pattern that new text
// comparisons start from, the display choices, and the recent patterns and files.
// Read at start-up, written when the program ends.

#include <cstdint>
#include <string>

#include "platform/SettingsRecentList.h"

namespace vl {

class CSettingsStore;

// Bits of a text comparison methods word.
constexpr uint32_t kTextIgnoreAllSpace = 0x1;
constexpr uint32_t kTextIgnoreSpaceDifferences = 0x2;
constexpr uint32_t kTextIgnoreTabExpansion = 0x4;
constexpr uint32_t kTextIgnoreLeadingSpace = 0x8;
constexpr uint32_t kTextIgnoreTrailingSpace = 0x10;
constexpr uint32_t kTextIgnoreCase = 0x10000;
constexpr uint32_t kTextIgnoreLineEndings = 0x20000;
constexpr uint32_t kTextIgnoreBlankLines = 0x40000;
constexpr uint32_t kTextIgnoreComments = 0x80000;
constexpr uint32_t kTextIgnoreRegExp = 0x100000;
// The methods of a new text comparison until the user chooses others.
constexpr uint32_t kDefaultTextMethods = kTextIgnoreLineEndings;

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
