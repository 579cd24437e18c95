#include "syntax/SyntaxEditOptions.h"

#include "platform/CodePages.h"
#include "platform/SettingsStore.h"

namespace vl {

// The colour table and the screen font start at their defaults through the base classes.
CSyntaxEditOptions::CSyntaxEditOptions() : defaultCodePage(DefaultCodePage()) {}

void CSyntaxEditOptions::SetDefaults() {
    *this = CSyntaxEditOptions();
}

bool CSyntaxEditOptions::Load(const CSettingsStore& store) {
    const CSyntaxEditOptions defaults;
    lineNumbers = ReadSwitch(store, kSection, "LineNumbers", defaults.lineNumbers);
    indicatorMargin = ReadSwitch(store, kSection, "IndicatorMargin", defaults.indicatorMargin);
    trackChanges = ReadSwitch(store, kSection, "TrackChanges", defaults.trackChanges);
    whitespace = ReadSwitch(store, kSection, "Whitespace", defaults.whitespace);
    lineEndings = ReadSwitch(store, kSection, "LineEndings", defaults.lineEndings);
    highlightSyntax = ReadSwitch(store, kSection, "HighlightSyntax", defaults.highlightSyntax);
    highlightCurrentLine =
        ReadSwitch(store, kSection, "HighlightCurrentLine", defaults.highlightCurrentLine);
    // A code page this system cannot convert would make every file unreadable: keep the default.
    const int codePage = store.GetProfileInt(kSection, "DefaultCodePage", defaults.defaultCodePage);
    defaultCodePage = IsValidCodePage(codePage) ? codePage : defaults.defaultCodePage;
    wrapLines = ReadSwitch(store, kSection, "WrapLines", defaults.wrapLines);
    LoadColors(store);
    LoadFonts(store);
    return true;
}

bool CSyntaxEditOptions::Save(CSettingsStore& store) const {
    store.BeginBatch();
    WriteSwitch(store, kSection, "LineNumbers", lineNumbers);
    WriteSwitch(store, kSection, "IndicatorMargin", indicatorMargin);
    WriteSwitch(store, kSection, "TrackChanges", trackChanges);
    WriteSwitch(store, kSection, "Whitespace", whitespace);
    WriteSwitch(store, kSection, "LineEndings", lineEndings);
    WriteSwitch(store, kSection, "HighlightSyntax", highlightSyntax);
    WriteSwitch(store, kSection, "HighlightCurrentLine", highlightCurrentLine);
    store.WriteProfileInt(kSection, "DefaultCodePage", defaultCodePage);
    WriteSwitch(store, kSection, "WrapLines", wrapLines);
    SaveColors(store);
    SaveFonts(store);
    return store.EndBatch();
}

}  // namespace vl
