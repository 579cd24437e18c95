/*
 * Sets up the ASP parser: markup colouring with case-insensitive element, attribute and entity
 * tables, plus VBScript words for the text between "<%" and "%>". Each word list is pinned by a
 * static_assert on its size, so adding or dropping a word without updating the count stops the
 * build. The script part reuses the Basic-style scan rules. The VBScript list is its only keyword
 * table and sits at index 3, because the markup parser uses 0 to 2.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/MarkupWords.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kAspElements[] = {
    "DOCTYPE", "PUBLIC", "FRAME", "A", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT", "BIG",
    "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP",
    "DD", "DFN", "DIR", "DIV", "DL", "DT", "EM", "FIELDSET", "FONT", "FORM", "FRAMESET", "H1",
    "H2", "H3", "H4", "H5", "H6", "HEAD", "HR", "HTML", "I", "IFRAME", "IMG", "INPUT", "KBD",
    "LABEL", "LEGEND", "LI", "LINK", "MAP", "MENU", "META", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL",
    "OPTION", "P", "PARAM", "PRE", "S", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPAN", "STRIKE",
    "STRONG", "STYLE", "SUB", "SUP", "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT",
};
// Compile-time check that the element list holds exactly 77 names.
static_assert(std::size(kAspElements) == 77);
// clang-format on

// clang-format off
constexpr std::string_view kAspAttributes[] = {
    "ACTION", "ALIGN", "ALINK", "ALT", "BACKGROUND", "BGCOLOR", "BORDER", "CELLPADDING",
    "CELLSPACING", "CHECKED", "CLASS", "CLEAR", "CODE", "CODEBASE", "COLOR", "COLS", "COLSPAN",
    "CONTENT", "COORDS", "ENCTYPE", "FACE", "FOR", "FRAMEBORDER", "HEIGHT", "HREF", "HSPACE",
    "HTTP-EQUIV", "ID", "LANGUAGE", "LINK", "MARGINHEIGHT", "MARGINWIDTH", "MAXLENGTH", "METHOD",
    "MULTIPLE", "NAME", "NORESIZE", "NOSHADE", "NOWRAP", "ONBLUR", "ONCHANGE", "ONCLICK",
    "ONFOCUS", "ONLOAD", "ONMOUSEOUT", "ONMOUSEOVER", "ONSUBMIT", "ONUNLOAD", "READONLY", "REL",
    "ROWS", "ROWSPAN", "RUNAT", "SCROLLING", "SELECTED", "SIZE", "SRC",
};
// Compile-time check that the attribute list holds exactly 57 names.
static_assert(std::size(kAspAttributes) == 57);
// clang-format on

// clang-format off
constexpr std::string_view kAspScriptWords[] = {
    "And", "As", "Boolean", "ByRef", "Byte", "ByVal", "Call", "Case", "Class", "Const", "Dim",
    "Do", "Double", "Each", "Else", "ElseIf", "Empty", "End", "Enum", "Erase", "Error", "Exit",
    "Explicit", "False", "For", "Function", "Get", "GoTo", "If", "In", "Integer", "Is", "Let",
    "Like", "Long", "Loop", "Me", "Mod", "New", "Next", "Not", "Nothing", "Null", "On", "Option",
    "Optional", "Or", "Preserve", "Private", "Property", "Public", "ReDim", "Rem", "Resume",
    "Select", "Set", "Single", "Static", "Sub", "Then", "To", "True", "Type", "TypeOf", "Until",
    "Wend", "While", "With", "Xor", "Abs", "Array", "Asc", "CBool", "CByte", "CDate", "CDbl",
    "Chr", "CInt", "CLng", "Cos", "CreateObject", "CSng", "CStr", "Date", "DateAdd", "DateDiff",
    "DatePart", "DateSerial", "DateValue", "Day", "Eval", "Exp", "Filter", "Fix", "FormatCurrency",
    "FormatDateTime", "FormatNumber", "FormatPercent", "GetObject", "GetRef", "Hex", "Hour",
    "InputBox", "InStr", "InStrRev", "Int", "IsArray", "IsDate", "IsEmpty", "IsNull", "IsNumeric",
    "IsObject", "Join", "LBound", "LCase", "Left", "Len", "Log", "LTrim", "Mid", "Minute", "Month",
    "MonthName", "MsgBox", "Now", "Replace", "RGB", "Right", "Rnd", "Round", "RTrim", "Second",
    "Sgn", "Sin", "Space", "Split", "Sqr", "StrComp", "String", "StrReverse", "Tan", "Time",
    "Timer", "TimeSerial", "TimeValue", "Trim", "TypeName", "UBound", "UCase", "VarType",
    "Weekday", "WeekdayName", "Year", "Response", "Request", "Server", "Session", "Application",
    "ObjectContext",
};
// Compile-time check that the script word list holds exactly 159 words.
static_assert(std::size(kAspScriptWords) == 159);
// clang-format on

}  // namespace

CSyntaxParserAsp::CSyntaxParserAsp() {
    id = 1;
    name = "ASP";
    extensions = "asp";
    lineComment = "'";
    // The markup tables are built case-insensitively, so "div" in a page is meant to match "DIV".
    SetTable(kElements, kAspElements, /*caseSensitive=*/false);
    SetTable(kAttributes, kAspAttributes, false);
    // The entity names come from the shared list rather than from this file.
    SetTable(kEntities, EntityWordsWithApos(), false);
    // Table 3 is the first index left free for script rules; it is filled before m_scriptRules
    // points at it.
    SetTable(3, kAspScriptWords, false);
    // VBScript between "<%" and "%>".
    m_scriptOpen = "<%";
    m_scriptClose = "%>";
    m_scriptRules = ScanRules::BasicStyle();
    // The rules point into this object's own table array; the two remaining table slots are left
    // empty.
    m_scriptRules.tables = {&m_tables[3], nullptr, nullptr};
}

}  // namespace vl
