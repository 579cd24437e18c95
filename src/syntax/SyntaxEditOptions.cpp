#include "syntax/SyntaxEditOptions.h"

#include "platform/CodePages.h"
#include "platform/SettingsStore.h"

namespace vl {

CSyntaxEditOptions::CSyntaxEditOptions() {
    SetDefaults();
}

void CSyntaxEditOptions::SetDefaults() {
    lineNumbers = true;
    indicatorMargin = true;
    trackChanges = true;
    whitespace = false;
    lineEndings = false;
    highlightSyntax = true;
    highlightCurrentLine = true;
    defaultCodePage = DefaultCodePage();
    wrapLines = false;
    SetDefaultColors();
    SetScreenFont(DefaultScreenFont());
}

bool CSyntaxEditOptions::Load(const CSettingsStore& store) {
    lineNumbers = ReadSwitch(store, kSection, "LineNumbers", true);
    indicatorMargin = ReadSwitch(store, kSection, "IndicatorMargin", true);
    trackChanges = ReadSwitch(store, kSection, "TrackChanges", true);
    whitespace = ReadSwitch(store, kSection, "Whitespace", false);
    lineEndings = ReadSwitch(store, kSection, "LineEndings", false);
    highlightSyntax = ReadSwitch(store, kSection, "HighlightSyntax", true);
    highlightCurrentLine = ReadSwitch(store, kSection, "HighlightCurrentLine", true);
    // A code page this system cannot convert would make every file unreadable: keep the default.
    const int codePage = store.GetProfileInt(kSection, "DefaultCodePage", DefaultCodePage());
    defaultCodePage = IsValidCodePage(codePage) ? codePage : DefaultCodePage();
    wrapLines = ReadSwitch(store, kSection, "WrapLines", false);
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
