#include "syntax/SyntaxEditOptions.h"

#include "platform/CodePages.h"
#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"

namespace vl {

// The colour table and the screen font start at their defaults through the base classes.
CSyntaxEditOptions::CSyntaxEditOptions() : defaultCodePage(DefaultCodePage()) {}

void CSyntaxEditOptions::SetDefaults() {
    CSettingsRecentList recent = std::move(recentFind);
    *this = CSyntaxEditOptions();
    recentFind = std::move(recent);
}

namespace {

using Options = CSyntaxEditOptions;
constexpr const char* kSection = Options::kSection;

// A code page this system cannot convert would make every file unreadable: it reads as the
// default (but one set in the object is written as it is).
constexpr SettingField<Options> kFields[] = {
    {kSection, "LineNumbers", &Options::lineNumbers},
    {kSection, "IndicatorMargin", &Options::indicatorMargin},
    {kSection, "TrackChanges", &Options::trackChanges},
    {kSection, "Whitespace", &Options::whitespace},
    {kSection, "LineEndings", &Options::lineEndings},
    {kSection, "HighlightSyntax", &Options::highlightSyntax},
    {kSection, "HighlightCurrentLine", &Options::highlightCurrentLine},
    {kSection, "DefaultCodePage", &Options::defaultCodePage, IsValidCodePage},
    {kSection, "WrapLines", &Options::wrapLines},
};

}  // namespace

bool CSyntaxEditOptions::Load(const CSettingsStore& store) {
    LoadSettingFields(store, kFields, *this, CSyntaxEditOptions());
    LoadColors(store);
    LoadFonts(store);
    recentFind.Read(store);
    return true;
}

bool CSyntaxEditOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    SaveSettingFields(store, kFields, *this);
    SaveColors(store);
    SaveFonts(store);
    recentFind.Write(store);
    return store.EndBatch();
}

}  // namespace vl
