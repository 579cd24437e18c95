/*
 * Holds the text comparison settings and their recent lists, and moves them to and from a settings
 * store. One field table ties each plain setting to a key in the class's section, so Load and Save
 * read and write the same keys. Load fills the fields from the table (also passing a
 * default-constructed object), then reads the pattern list and both sides' file lists. Save does
 * the same writes inside one store batch and returns what ending that batch returns.
 */
#include "textcompare/TextCompareOptions.h"

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

#include <sys/stat.h>

namespace vl {

CTextCompareOptions::CTextCompareOptions()
    : recentRegExp(kRecentTextPatterns),
      recentFiles{CSettingsRecentList(kRecentTextFiles[0]),
                  CSettingsRecentList(kRecentTextFiles[1])} {}

void CTextCompareOptions::AddRecentFile(int side, const std::string& path) {
    struct stat status {};
    // The call does nothing for a side other than 0 or 1, for an empty path, or for a path that
    // stat cannot reach, so a missing file never enters a list; for example, side 2 or a deleted
    // file is ignored.
    if (side < 0 || side > 1 || path.empty() || ::stat(path.c_str(), &status) != 0) return;
    recentFiles[side].Add(path);
}

namespace {

using Options = CTextCompareOptions;
constexpr const char* kSection = Options::kSection;

// Each entry is a key name in kSection and the member it maps to; adding a setting here makes both
// Load and Save handle it.
constexpr SettingField<Options> kFields[] = {
    {kSection, "HighlightSyntax", &Options::highlightSyntax},
    {kSection, "AutoRecompare", &Options::autoRecompare},
    {kSection, "DefaultMethods", &Options::defaultMethods},
    {kSection, "DefaultRegExp", &Options::defaultRegExp},
    {kSection, "LineDetails", &Options::lineDetails},
    {kSection, "HighlightIgnored", &Options::highlightIgnored},
    {kSection, "MapBar", &Options::mapBar},
    {kSection, "MergingButtons", &Options::mergingButtons},
    {kSection, "DisplayFilters", &Options::displayFilters},
    {kSection, "GoToFirstDifference", &Options::goToFirstDifference},
};

}  // namespace

bool CTextCompareOptions::Load(const CSettingsStore& store) {
    LoadSettingFields(store, kFields, *this, CTextCompareOptions());
    recentRegExp.Read(store);
    for (CSettingsRecentList& list : recentFiles)
        list.Read(store);
    // Load reports success whatever the store held.
    return true;
}

bool CTextCompareOptions::Save(CSettingsStore& store) const {
    // Every write of Save happens between BeginBatch and EndBatch, and the result of EndBatch is
    // the result of Save.
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    recentRegExp.Write(store);
    for (const CSettingsRecentList& list : recentFiles)
        list.Write(store);
    return store.EndBatch();
}

}  // namespace vl
