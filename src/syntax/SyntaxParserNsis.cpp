/*
 * Sets up the NSIS installer script parser. It fills m_rules directly rather than from a preset:
 * ';' and '#' comments, C-style block comments, three quote characters, '!' compiler commands, and
 * word-character settings for '$' and '.'. Two case-sensitive tables follow, with commands at
 * index 0 and parameters at index 1. Function-call detection is switched off.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kNsisCommands[] = {
    "Abort", "AddBrandingImage", "AddSharedDLL", "AddSize", "AllowRootDirInstall",
    "AllowSkipFiles", "AutoCloseWindow", "BGFont", "BGGradient", "BrandingText", "BringToFront",
    "Call", "CallInstDLL", "Caption", "ChangeUI", "CheckBitmap", "ClearErrors", "CompletedText",
    "ComponentText", "CopyFiles", "CRCCheck", "CreateDirectory", "CreateFont", "CreateShortCut",
    "Delete", "DeleteINISec", "DeleteINIStr", "DeleteRegKey", "DeleteRegValue", "DetailPrint",
    "DetailsButtonText", "DirText", "DirVar", "DirVerify", "EnableWindow", "EnumRegKey",
    "EnumRegValue", "Exch", "Exec", "ExecShell", "ExecWait", "ExpandEnvStrings", "File",
    "FileBufSize", "FileClose", "FileErrorText", "FileOpen", "FileRead", "FileReadByte",
    "FileReadUTF16LE", "FileReadWord", "FileSeek", "FileWrite", "FileWriteByte",
    "FileWriteUTF16LE", "FileWriteWord", "FindClose", "FindFirst", "FindNext", "FindWindow",
    "FlushINI", "Function", "FunctionEnd", "GetCurInstType", "GetCurrentAddress", "GetDlgItem",
    "GetDLLVersion", "GetDLLVersionLocal", "GetErrorLevel", "GetFileTime", "GetFileTimeLocal",
    "GetFullPathName", "GetFunctionAddress", "GetInstDirError", "GetLabelAddress",
    "GetTempFileName", "Goto", "HideWindow", "Icon", "IfAbort", "IfErrors", "IfFileExists",
    "IfRebootFlag", "IfSilent", "InitPluginsDir", "InstallButtonText", "InstallColors",
    "InstallDir", "InstallDirRegKey", "InstProgressFlags", "InstType", "InstTypeGetText",
    "InstTypeSetText", "IntCmp", "IntCmpU", "IntFmt", "IntOp", "IsWindow", "LangString",
    "LicenseBkColor", "LicenseData", "LicenseForceSelection", "LicenseLangString", "LicenseText",
    "LoadLanguageFile", "LockWindow", "LogSet", "LogText", "ManifestSupportedOS", "MessageBox",
    "MiscButtonText", "Name", "Nop", "OutFile", "Page", "PageCallbacks", "PageEx", "PageExEnd",
    "Pop", "Push", "Quit", "ReadEnvStr", "ReadINIStr", "ReadRegDWORD", "ReadRegStr", "Reboot",
    "RegDLL", "Rename", "RequestExecutionLevel", "ReserveFile", "Return", "RMDir", "SearchPath",
    "Section", "SectionEnd", "SectionGetFlags", "SectionGetInstTypes", "SectionGetSize",
    "SectionGetText", "SectionGroup", "SectionGroupEnd", "SectionIn", "SectionSetFlags",
    "SectionSetInstTypes", "SectionSetSize", "SectionSetText", "SendMessage", "SetAutoClose",
    "SetBrandingImage", "SetCompress", "SetCompressor", "SetCompressorDictSize", "SetCtlColors",
    "SetCurInstType", "SetDatablockOptimize", "SetDateSave", "SetDetailsPrint", "SetDetailsView",
    "SetErrorLevel", "SetErrors", "SetFileAttributes", "SetFont", "SetOutPath", "SetOverwrite",
    "SetPluginUnload", "SetRebootFlag", "SetRegView", "SetShellVarContext", "SetSilent",
    "ShowInstDetails", "ShowUninstDetails", "ShowWindow", "SilentInstall", "SilentUnInstall",
    "Sleep", "SpaceTexts", "StrCmp", "StrCmpS", "StrCpy", "StrLen", "SubCaption", "SubSection",
    "SubSectionEnd", "Unicode", "UninstallButtonText", "UninstallCaption", "UninstallIcon",
    "UninstallSubCaption", "UninstallText", "UninstPage", "UnRegDLL", "Var", "VIAddVersionKey",
    "VIFileVersion", "VIProductVersion", "WindowIcon", "WriteINIStr", "WriteRegBin",
    "WriteRegDWORD", "WriteRegExpandStr", "WriteRegStr", "WriteUninstaller", "XPStyle",
    "GetKnownFolderPath", "GetWinVer", "GetShellVarContext", "Int64Cmp", "Int64CmpU", "Int64Fmt",
    "IntPtrCmp", "IntPtrCmpU", "IntPtrOp", "PEAddResource", "PERemoveResource",
    "PEDllCharacteristics", "PESubsysVer", "ReadMemory", "ManifestDPIAware",
    "ManifestLongPathAware", "Target", "CPU", "UnsafeStrCpy", "GetRegView",
    "ManifestAppendCustomString",
};
// There are 224 commands, with later additions appended after the alphabetical run; the assert
// pins the count, so any addition must update it.
static_assert(std::size(kNsisCommands) == 224);
// clang-format on

// clang-format off
constexpr std::string_view kNsisParameters[] = {
    "alwaysoff", "ARCHIVE", "auto", "both", "bottom", "bzip2", "checkbox", "colored", "components",
    "current", "custom", "directory", "false", "FILE_ATTRIBUTE_ARCHIVE", "FILE_ATTRIBUTE_HIDDEN",
    "FILE_ATTRIBUTE_NORMAL", "FILE_ATTRIBUTE_OFFLINE", "FILE_ATTRIBUTE_READONLY",
    "FILE_ATTRIBUTE_SYSTEM", "FILE_ATTRIBUTE_TEMPORARY", "force", "HIDDEN", "hide", "HKCC", "HKCR",
    "HKCU", "HKDD", "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER",
    "HKEY_DYN_DATA", "HKEY_LOCAL_MACHINE", "HKEY_PERFORMANCE_DATA", "HKEY_USERS", "HKLM", "HKPD",
    "HKU", "ifdiff", "ifnewer", "instfiles", "lastused", "leave", "left", "license", "listonly",
    "lzma", "manual", "MB_ABORTRETRYIGNORE", "MB_DEFBUTTON1", "MB_DEFBUTTON2", "MB_DEFBUTTON3",
    "MB_DEFBUTTON4", "MB_ICONEXCLAMATION", "MB_ICONINFORMATION", "MB_ICONQUESTION", "MB_ICONSTOP",
    "MB_OK", "MB_OKCANCEL", "MB_RETRYCANCEL", "MB_RIGHT", "MB_SETFOREGROUND", "MB_TOPMOST",
    "MB_YESNO", "MB_YESNOCANCEL", "nevershow", "none", "normal", "NORMAL", "off", "OFFLINE", "on",
    "radiobuttons", "READONLY", "right", "SD", "SHCTX", "SHELL_CONTEXT", "show", "silent",
    "silentlog", "SYSTEM", "TEMPORARY", "textonly", "top", "true", "try", "uninstConfirm", "user",
    "admin", "highest", "zlib", "all", "ifempty", "nocancel", "noclose", "RO",
};
// Because matching is case-sensitive, spellings used in more than one case are listed separately,
// such as "normal" and "NORMAL"; removing either leaves that spelling uncoloured.
static_assert(std::size(kNsisParameters) == 96);
// clang-format on

}  // namespace

CSyntaxParserNsis::CSyntaxParserNsis() {
    id = 14;
    name = "NSIS";
    extensions = "nsi,nsh";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = ";";
    // Both comment tokens are marked kWordStart, unlike INI and InnoSetup, which mark theirs
    // kLineStart.
    m_rules.lineComments[0] = {";", CommentToken::kWordStart};
    m_rules.lineComments[1] = {"#", CommentToken::kWordStart};
    m_rules.blockOpen = "/*";
    m_rules.blockClose = "*/";
    // Double, single and back quotes all delimit strings, since NSIS accepts all three.
    m_rules.quotes = "\"'`";
    // '!' introduces compiler commands such as "!include" and "!define".
    m_rules.directive = '!';
    // '.' is added to the word characters and '$' may start a word, so variables such as
    // "$INSTDIR" and dotted names scan as single words.
    m_rules.extraWordChars = ".";
    m_rules.wordStartChars = "$";
    // Function detection is off here, as it is for INI.
    m_rules.functions = false;
    // Both tables are case-sensitive, so "messagebox" does not match "MessageBox".
    SetTable(0, kNsisCommands, /*caseSensitive=*/true);
    SetTable(1, kNsisParameters, true);
}

}  // namespace vl
