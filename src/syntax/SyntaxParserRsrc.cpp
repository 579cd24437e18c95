/*
 * Configures the resource-script parser by starting from C-style scan rules and narrowing them.
 * Only double quotes delimit strings, a doubled quote may appear inside one, "#" marks directives
 * and a backslash continues a line. Two case-insensitive tables hold statement and control
 * keywords and VK_ key names.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kRsrcWords[] = {
    "ACCELERATORS", "ALT", "ASCII", "AUTO3STATE", "AUTOCHECKBOX", "AUTORADIOBUTTON", "BEGIN",
    "BITMAP", "BLOCK", "CAPTION", "CHARACTERISTICS", "CHECKBOX", "CHECKED", "CLASS", "COMBOBOX",
    "CONTROL", "CTEXT", "CURSOR", "DEFPUSHBUTTON", "DIALOG", "DIALOGEX", "DISCARDABLE", "EDITTEXT",
    "END", "EXSTYLE", "FILEFLAGS", "FILEFLAGSMASK", "FILEOS", "FILESUBTYPE", "FILETYPE",
    "FILEVERSION", "FIXED", "FONT", "GRAYED", "GROUPBOX", "HELP", "ICON", "IMPURE", "INACTIVE",
    "LANGUAGE", "LISTBOX", "LOADONCALL", "LTEXT", "MENU", "MENUBARBREAK", "MENUBREAK", "MENUEX",
    "MENUITEM", "MESSAGETABLE", "MOVEABLE", "NOINVERT", "NOT", "POPUP", "PRELOAD",
    "PRODUCTVERSION", "PURE", "PUSHBOX", "PUSHBUTTON", "RADIOBUTTON", "RCDATA", "RTEXT",
    "SCROLLBAR", "SEPARATOR", "SHIFT", "STATE3", "STRINGTABLE", "STYLE", "TEXTINCLUDE", "TOOLBAR",
    "BUTTON", "VALUE", "VERSION", "VERSIONINFO", "VIRTKEY", "DLGINIT", "AFX_DIALOG_LAYOUT", "HTML",
    "TYPELIB", "REGISTRY", "ANICURSOR",
};
// Keeps the keyword table at 80 entries, so any change to the list must be matched by this count.
static_assert(std::size(kRsrcWords) == 80);
// clang-format on

// clang-format off
constexpr std::string_view kRsrcKeys[] = {
    "VK_LBUTTON", "VK_RBUTTON", "VK_CANCEL", "VK_MBUTTON", "VK_BACK", "VK_TAB", "VK_CLEAR",
    "VK_RETURN", "VK_SHIFT", "VK_CONTROL", "VK_MENU", "VK_PAUSE", "VK_CAPITAL", "VK_ESCAPE",
    "VK_SPACE", "VK_PRIOR", "VK_NEXT", "VK_END", "VK_HOME", "VK_LEFT", "VK_UP", "VK_RIGHT",
    "VK_DOWN", "VK_SELECT", "VK_PRINT", "VK_EXECUTE", "VK_SNAPSHOT", "VK_INSERT", "VK_DELETE",
    "VK_HELP", "VK_NUMPAD0", "VK_NUMPAD1", "VK_NUMPAD2", "VK_NUMPAD3", "VK_NUMPAD4", "VK_NUMPAD5",
    "VK_NUMPAD6", "VK_NUMPAD7", "VK_NUMPAD8", "VK_NUMPAD9", "VK_MULTIPLY", "VK_ADD",
    "VK_SEPARATOR", "VK_SUBTRACT", "VK_DECIMAL", "VK_DIVIDE", "VK_F1", "VK_F2", "VK_F3", "VK_F4",
    "VK_F5",
};
// Guards the 51 key names the same way.
static_assert(std::size(kRsrcKeys) == 51);
// clang-format on

}  // namespace

CSyntaxParserRsrc::CSyntaxParserRsrc() {
    id = 20;
    name = "Resources";
    extensions = "rc,dlg,r16,r32,rc2";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    // CStyle is assigned first because the lines after it overwrite parts of it; moving this
    // assignment below them would undo their settings.
    m_rules = ScanRules::CStyle();
    // Replaces the quote set with just the double quote, so an apostrophe in a resource script
    // opens no string.
    m_rules.quotes = "\"";
    m_rules.doubledQuotes = true;
    m_rules.directive = '#';
    m_rules.backslashContinues = true;
    SetTable(0, kRsrcWords, /*caseSensitive=*/false);
    SetTable(1, kRsrcKeys, false);
}

}  // namespace vl
