#pragma once
// The text editor's settings: display switches, the default code page, the syntax colours, the
// screen font and the recent find texts, read from the settings store at start-up and written
// back at exit.

#include "platform/SettingsRecentList.h"
#include "syntax/SyntaxColors.h"
#include "syntax/SyntaxEditFonts.h"

namespace vl {

class CSettingsStore;

class CSyntaxEditOptions : public CSyntaxColors, public CSyntaxEditFonts {
public:
    static constexpr const char* kSection = "Components\\SyntaxEdit\\Settings";

    CSyntaxEditOptions();

    // Every setting back to its default (colours and font included); the recent find texts are
    // history, not a setting, and stay.
    void SetDefaults();
    // Reads every value; a missing one keeps its default. Never fails.
    bool Load(const CSettingsStore& store);
    // Writes every value in one replace of the store; false when it could not be written.
    bool Save(CSettingsStore& store) const;

    bool lineNumbers = true;
    bool indicatorMargin = true;
    bool trackChanges = true;
    bool whitespace = false;
    bool lineEndings = false;
    bool highlightSyntax = true;
    bool highlightCurrentLine = true;
    int defaultCodePage;  // the platform's default code page until loaded
    bool wrapLines = false;
    // What was searched for in any editor or comparison pane, newest first. Panes share the
    // process-wide object's list (see CTextPane::SetRecentFinds).
    CSettingsRecentList recentFind{kRecentEditorFind};
};

}  // namespace vl
