#pragma once
// The text editor's settings: display switches, the default code page, the syntax colours and
// the screen font, read from the settings store at start-up and written back at exit.

#include "syntax/SyntaxColors.h"
#include "syntax/SyntaxEditFonts.h"

namespace vl {

class CSettingsStore;

class CSyntaxEditOptions : public CSyntaxColors, public CSyntaxEditFonts {
public:
    static constexpr const char* kSection = "Components\\SyntaxEdit\\Settings";

    CSyntaxEditOptions();

    // Every setting back to its default (colours and font included).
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
};

}  // namespace vl
