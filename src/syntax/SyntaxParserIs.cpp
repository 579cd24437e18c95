/*
 * Highlights InnoSetup scripts, which mix setup sections with a Pascal [Code] section. The
 * constructor builds two rule sets: m_rules for setup sections, and m_codeRules, a copy of it with
 * Pascal comments and quotes. LineStart reads each "[name]" header and sets or clears the
 * kCodeSection bit in the per-line state. RulesFor then picks the rule set from that bit, so lines
 * after "[Code]" are scanned as Pascal until the next header. Both keyword tables are shared by
 * the two sections.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kInnoWords[] = {
    "program", "const", "type", "var", "begin", "end", "function", "procedure", "if", "then",
    "else", "for", "to", "downto", "do", "while", "repeat", "until", "case", "of", "with", "and",
    "or", "not", "xor", "div", "mod", "shl", "shr", "nil", "true", "false", "array", "record",
    "string", "integer", "boolean", "char", "cardinal", "extended", "longint", "word", "byte",
    "set", "try", "except", "finally", "raise", "exit", "break", "continue", "uses", "forward",
    "external", "result", "Setup", "Files", "Dirs", "Icons", "INI", "InstallDelete", "Languages",
    "Messages", "CustomMessages", "LangOptions", "Registry", "Run", "Types", "Components", "Tasks",
    "UninstallDelete", "UninstallRun", "Code", "AppName", "AppVerName", "AppVersion",
    "AppPublisher", "AppPublisherURL", "AppSupportURL", "AppUpdatesURL", "AppCopyright", "AppId",
    "AppMutex", "DefaultDirName", "DefaultGroupName", "DisableDirPage", "DisableProgramGroupPage",
    "DisableReadyPage", "DisableFinishedPage", "OutputDir", "OutputBaseFilename", "SetupIconFile",
    "Compression", "SolidCompression", "LicenseFile", "InfoBeforeFile", "InfoAfterFile",
    "PrivilegesRequired", "MinVersion", "OnlyBelowVersion", "UninstallDisplayIcon",
    "UninstallDisplayName", "WizardImageFile", "WizardSmallImageFile", "AllowNoIcons",
    "AlwaysRestart", "ChangesAssociations", "ChangesEnvironment", "CreateAppDir",
    "CreateUninstallRegKey", "Uninstallable", "UsePreviousAppDir", "UsePreviousGroup",
    "VersionInfoVersion", "VersionInfoCompany", "VersionInfoDescription", "ArchitecturesAllowed",
    "ArchitecturesInstallIn64BitMode", "Source", "DestDir", "DestName", "Flags", "Name",
    "Filename", "Parameters", "WorkingDir", "IconFilename", "IconIndex", "Comment", "Root",
    "Subkey", "ValueType", "ValueName", "ValueData", "Section", "Key", "Description", "Check",
    "BeforeInstall", "AfterInstall", "MessagesFile", "Permissions", "Attribs", "StatusMsg",
    "RunOnceId", "Excludes", "ExternalSize", "FontInstall", "CopyMode", "Verb", "HotKey",
    "AppUserModelID", "MsgBox", "ExpandConstant", "FileExists", "DirExists", "RegQueryStringValue",
    "RegWriteStringValue", "Exec", "ShellExec", "IsAdminLoggedOn", "GetWindowsVersion",
    "WizardForm", "InitializeSetup", "InitializeWizard", "CurStepChanged", "NextButtonClick",
    "ShouldSkipPage", "DeinitializeSetup", "AllowCancelDuringInstall", "AllowUNCPath",
    "AlwaysShowComponentsList", "AlwaysShowDirOnReadyPage", "AlwaysShowGroupOnReadyPage",
    "AppendDefaultDirName", "AppendDefaultGroupName", "ASLRCompatible", "Bitmap", "BackColor",
    "BackColor2", "CloseApplications", "DirExistsWarning", "DisableStartupPrompt",
    "DisableWelcomePage", "EnableDirDoesntExistWarning", "Encryption", "ExtraDiskSpaceRequired",
    "LanguageDetectionMethod", "MergeDuplicateFiles", "Password", "RestartIfNeededByRun",
    "SetupLogging", "ShowLanguageDialog", "SignTool", "TimeStampsInUTC", "UninstallFilesDir",
    "UninstallLogMode", "UpdateUninstallLogAppName", "UsePreviousLanguage", "UsePreviousSetupType",
    "UsePreviousTasks",
};
// The list mixes Pascal keywords, section names, directive names and script functions, and the
// assert pins its length at 201 so any edit must update the count.
static_assert(std::size(kInnoWords) == 201);
// clang-format on

// clang-format off
constexpr std::string_view kInnoConstants[] = {
    "HKCC", "HKCR", "HKCU", "HKLM", "HKU", "HKA", "admin", "lowest", "none", "poweruser",
    "ignoreversion", "onlyifdoesntexist", "confirmoverwrite", "recursesubdirs", "createallsubdirs",
    "uninsneveruninstall", "regserver", "regtypelib", "sharedfile", "restartreplace",
    "deleteafterinstall", "dontcopy", "external", "isreadme", "skipifsourcedoesntexist",
    "promptifolder", "comparetimestamp", "replacesameversion", "uninsrestartdelete",
    "uninsremovereadonly", "overwritereadonly", "touch", "noregerror", "nocompression",
    "noencryption", "sortfilesbyextension", "fontisnttruetype", "32bit", "64bit", "solidbreak",
    "string", "expandsz", "multisz", "dword", "qword", "binary", "uninsdeletevalue",
    "uninsdeletekey", "uninsdeletekeyifempty", "uninsclearvalue", "createvalueifdoesntexist",
    "deletevalue", "deletekey", "preservestringtype", "dontcreatekey", "nowait", "waituntilidle",
    "waituntilterminated", "postinstall", "skipifsilent", "skipifnotsilent", "shellexec",
    "runhidden", "runminimized", "runmaximized", "runascurrentuser", "runasoriginaluser",
    "unchecked", "checkedonce", "exclusive", "fixed", "restart", "disablenouninstallwarning",
    "dontinheritcheck", "checkablealone", "desktopicon", "quicklaunchicon", "closeonexit",
    "createonlyiffileexists",
};
static_assert(std::size(kInnoConstants) == 79);
// clang-format on

}  // namespace

CSyntaxParserIs::CSyntaxParserIs() {
    id = 10;
    name = "InnoSetup";
    extensions = "iss,isl";
    blockCommentOpen = "{";
    blockCommentClose = "}";
    lineComment = ";";
    // Table 0 gets the keywords and the section and directive names, and table 1 the flag and
    // registry constants.
    SetTable(0, kInnoWords, /*caseSensitive=*/false);
    SetTable(1, kInnoConstants, false);
    // Setup sections: "; comment" lines, "{app}" constants inside values.
    m_rules.lineComments[0] = {";", CommentToken::kLineStart};
    // Both tokens are marked kLineStart, as the INI parser marks its ';' and '#'.
    m_rules.lineComments[1] = {"//", CommentToken::kLineStart};
    // With escape at 0 no character escapes inside strings, so backslashes in paths such as
    // "{app}\bin" stay plain text; a quote is embedded by doubling it instead.
    m_rules.escape = 0;
    m_rules.doubledQuotes = true;
    // '#' marks preprocessor lines such as "#define".
    m_rules.directive = '#';
    // The [Code] section is Pascal.
    m_codeRules = m_rules;
    // The list now starts with "//", so the ';' token set above is not carried into [Code].
    m_codeRules.lineComments = {CommentToken{"//"}};
    // Pascal has two block comment forms, "{...}" and "(*...*)", and each pair gets its own open
    // and close slot.
    m_codeRules.blockOpen = "{";
    m_codeRules.blockClose = "}";
    m_codeRules.blockOpen2 = "(*";
    m_codeRules.blockClose2 = "*)";
    // Code strings use single quotes only, still with doubled quotes inside.
    m_codeRules.quotes = "'";
}

// Both rule sets are members, so the returned reference lives as long as the parser; a state
// without the bit, such as 0, gives the setup rules.
const ScanRules& CSyntaxParserIs::RulesFor(uint32_t state) const {
    return (state & kCodeSection) ? m_codeRules : m_rules;
}

size_t CSyntaxParserIs::LineStart(uint32_t& state, std::string_view line, size_t first,
                                  SyntaxBlocks* blocks) const {
    // The search for ']' starts at the '[' so a header followed by other text still counts; a '['
    // with no ']' is not a header and returns 0 before the state is touched.
    const size_t close = line.find(']', first);
    if (line[first] != '[' || close == std::string_view::npos) return 0;
    // Takes the text between the brackets: for "[Code]" with first at 0, close is 5 and the
    // section is "Code", 4 characters long.
    const std::string_view section = line.substr(first + 1, close - first - 1);
    // Only an exact, case-insensitive "code" enters the Pascal section; the size check rejects
    // names such as "CodeFiles" that only begin with it, and every other header clears the bit so
    // code rules end there.
    if (section.size() == 4 && syntax::StartsAt(section, 0, "code", /*ignoreCase=*/true))
        state |= kCodeSection;
    else
        state &= ~kCodeSection;
    // Headers of either kind are coloured as preprocessor text from the '[' onwards.
    return ColourRest(line, first, kColourPreprocessor, blocks);
}

}  // namespace vl
