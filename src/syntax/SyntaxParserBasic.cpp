/*
 * Sets up the Basic parser: Basic-style scan rules with '#' as the directive character, and one
 * case-sensitive keyword table. A static_assert pins the word count, so an edit to the list must
 * update the count as well.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kBasicWords[] = {
    "SMDoMenu", "GetAttrType", "GetAttrName", "Abs", "Array", "As", "Asc", "Atn", "Beep",
    "Boolean", "ByRef", "Byte", "ByVal", "Call", "Case", "CBool", "CByte", "CCur", "CDate", "CDbl",
    "ChDir", "Chr", "CInt", "Class", "CLng", "Close", "Command", "Const", "Cos", "CreateObject",
    "CSng", "CStr", "Currency", "CVar", "Date", "DateAdd", "DateDiff", "DatePart", "DateSerial",
    "DateValue", "Day", "Declare", "Dim", "Dir", "Do", "DoEvents", "Double", "Each", "Else",
    "ElseIf", "End", "Enum", "EOF", "Erase", "Err", "Error", "Event", "Exit", "Exp", "False",
    "FileLen", "Fix", "For", "Format", "FreeFile", "Function", "Get", "GetAttr", "GetObject",
    "GoTo", "Hex", "Hour", "If", "IIf", "Implements", "Input", "InputBox", "InStr", "Int",
    "Integer", "Is", "IsArray", "IsDate", "IsEmpty", "IsError", "IsMissing", "IsNull", "IsNumeric",
    "IsObject", "Kill", "LBound", "LCase", "Left", "Len", "Let", "Like", "LoadPicture", "Log",
    "Long", "Loop", "LSet", "LTrim", "Me", "Mid", "Minute", "MkDir", "Mod", "Month", "MsgBox",
    "Name", "New", "Next", "Not", "Nothing", "Now", "Null", "Object", "Oct", "On", "Open",
    "Option", "Optional", "Or", "ParamArray", "Preserve", "Print", "Private", "Property", "Public",
    "Put", "RaiseEvent", "Randomize", "ReDim", "Rem", "Resume", "Return", "RGB", "Right", "RmDir",
    "Rnd", "RSet", "RTrim", "Second", "Select", "Set", "Sgn", "Shell", "Sin", "Single", "Space",
    "Sqr", "Static", "Step", "Stop", "Str", "StrComp", "StrConv", "String", "Sub", "Switch", "Tan",
    "Then", "Time", "Timer", "TimeSerial", "TimeValue", "To", "Trim", "True", "Type", "TypeName",
    "TypeOf", "UBound", "UCase", "Until", "Val", "Variant", "VarType", "Weekday", "Wend", "While",
    "With", "WithEvents", "Write", "Xor", "Year",
};
// Compile-time check that the keyword list holds exactly 186 words.
static_assert(std::size(kBasicWords) == 186);
// clang-format on

}  // namespace

CSyntaxParserBasic::CSyntaxParserBasic() {
    id = 2;
    name = "Basic";
    // Comma-separated patterns without dots, as CSyntaxDefinition expects.
    extensions = "bas,vb,vbs,frm,dsm,cls";
    lineComment = "'";
    m_rules = ScanRules::BasicStyle();
    // Set after BasicStyle() so that it overrides whatever directive character the shared rules
    // give.
    m_rules.directive = '#';
    // Built case-sensitive, unlike the ASP script table, so only the spelling shown in the list is
    // coloured as a keyword.
    SetTable(0, kBasicWords, /*caseSensitive=*/true);
}

}  // namespace vl
