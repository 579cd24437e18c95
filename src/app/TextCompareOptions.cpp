/*
 * Keeps the program-wide text comparison settings in the settings store. Load reads each value
 * under kSection, and each key falls back to a default-constructed instance. Save writes the same
 * keys back inside one store batch. The recent pattern list and the two per-side recent file lists
 * read and write themselves. AddRecentFile only records paths that stat can reach.
 */
#include "app/TextCompareOptions.h"

#include "platform/SettingsStore.h"
#include "platform/SettingsValues.h"

#include <sys/stat.h>

namespace vl {

CTextCompareOptions::CTextCompareOptions()
    : recentRegExp(kRecentTextPatterns),
      recentFiles{CSettingsRecentList(kRecentTextFiles[0]),
                  CSettingsRecentList(kRecentTextFiles[1])} {}

void CTextCompareOptions::AddRecentFile(int side, const std::string& path) {
    struct stat status {};
    // side must be 0 (left) or 1 (right). An out-of-range side, an empty path, or a path stat
    // fails on is dropped without a sign.
    if (side < 0 || side > 1 || path.empty() || ::stat(path.c_str(), &status) != 0) return;
    recentFiles[side].Add(path);
}

bool CTextCompareOptions::Load(const CSettingsStore& store) {
    // A fresh instance supplies each fallback, so a missing key takes the member initialiser's
    // value; a missing LineDetails, for example, gives 2.
    const CTextCompareOptions defaults;
    highlightSyntax = ReadSwitch(store, kSection, "HighlightSyntax", defaults.highlightSyntax);
    autoRecompare = ReadSwitch(store, kSection, "AutoRecompare", defaults.autoRecompare);
    defaultMethods = static_cast<uint32_t>(
        store.GetProfileInt(kSection, "DefaultMethods", static_cast<int>(defaults.defaultMethods)));
    defaultRegExp = store.GetProfileString(kSection, "DefaultRegExp", defaults.defaultRegExp);
    lineDetails = store.GetProfileInt(kSection, "LineDetails", defaults.lineDetails);
    highlightIgnored = ReadSwitch(store, kSection, "HighlightIgnored", defaults.highlightIgnored);
    mapBar = ReadSwitch(store, kSection, "MapBar", defaults.mapBar);
    mergingButtons = ReadSwitch(store, kSection, "MergingButtons", defaults.mergingButtons);
    displayFilters = store.GetProfileInt(kSection, "DisplayFilters", defaults.displayFilters);
    goToFirstDifference =
        ReadSwitch(store, kSection, "GoToFirstDifference", defaults.goToFirstDifference);
    recentRegExp.Read(store);
    for (CSettingsRecentList& list : recentFiles)
        list.Read(store);
    // Always true: there is no failing case here, whatever the store held.
    return true;
}

bool CTextCompareOptions::Save(CSettingsStore& store) const {
    // Every write below sits between BeginBatch and EndBatch. Save reports only EndBatch's result,
    // not the single writes.
    store.BeginBatch();
    WriteSwitch(store, kSection, "HighlightSyntax", highlightSyntax);
    WriteSwitch(store, kSection, "AutoRecompare", autoRecompare);
    store.WriteProfileInt(kSection, "DefaultMethods", static_cast<int>(defaultMethods));
    store.WriteProfileString(kSection, "DefaultRegExp", defaultRegExp);
    store.WriteProfileInt(kSection, "LineDetails", lineDetails);
    WriteSwitch(store, kSection, "HighlightIgnored", highlightIgnored);
    WriteSwitch(store, kSection, "MapBar", mapBar);
    WriteSwitch(store, kSection, "MergingButtons", mergingButtons);
    store.WriteProfileInt(kSection, "DisplayFilters", displayFilters);
    WriteSwitch(store, kSection, "GoToFirstDifference", goToFirstDifference);
    recentRegExp.Write(store);
    for (const CSettingsRecentList& list : recentFiles)
        list.Write(store);
    return store.EndBatch();
}

}  // namespace vl
