#pragma once
// The general options: start page, window layout, title form, recent-list size and the file
// manager menu switches. Read at start-up, written at exit.

#include <cstdint>

namespace vl {

class CSettingsStore;

class CGeneralOptions {
public:
    static constexpr int kMaxMRULimit = 999;
    static constexpr int kDefaultMaxMRU = 99;

    enum PaneLayout : int32_t { kSideBySide = 1, kOverUnder = 2 };

    bool showStartPage = true;
    bool startPageLeftPane = true;
    bool watchFiles = true;
    bool longTitle = false;
    bool tabbedDocuments = true;
    bool floatToolBar = true;
    bool synchronizedScrolling = true;
    int32_t paneLayout = kSideBySide;
    int32_t maxMRU = kDefaultMaxMRU;  // capacity of the recent comparisons, 0 to 999
    bool cascadedShellMenu = true;
    bool folderBackgroundMenu = true;

    // Reads every field with its default; a stored "MaxMRU" outside 0..999 reads as 99.
    // Loading never fails.
    bool Load(const CSettingsStore& store);
    // Writes every field; "MaxMRU" only when it lies in 0..999.
    bool Save(CSettingsStore& store) const;
};

}  // namespace vl
