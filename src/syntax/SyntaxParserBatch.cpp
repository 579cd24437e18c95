#include "syntax/SyntaxParsers.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

using namespace syntax;

// clang-format off
constexpr std::string_view kBatchInternal[] = {
    ".AND.", ".OR.", ".XOR.", "?", "ACTIVATE", "ALIAS", "ASSOC", "ATTRIB", "BATCOMP", "BDEBUGGER",
    "BEEP", "BREAK", "BTMONITOR", "CALL", "CANCEL", "CASE", "CD", "CDD", "CHCP", "CHDIR", "CLS",
    "COLOR", "CON", "COPY", "CTTY", "DATE", "DEFAULT", "DEFINED", "DEL", "DELAY", "DESCRIBE",
    "DETACH", "DIR", "DIREXIST", "DIRHISTORY", "DIRS", "DISABLEDELAYEDEXPANSION",
    "DISABLEEXTENSIONS", "DO", "DRAWBOX", "DRAWHLINE", "DRAWVLINE", "ECHO", "ECHOERR", "ECHOS",
    "ECHOSERR", "ELSE", "ELSEIFF", "ENABLEDELAYEDEXPANSION", "ENABLEEXTENSIONS", "ENDDO", "ENDIFF",
    "ENDLOCAL", "ENDSWITCH", "ENDTEXT", "EQ", "EQU", "ERASE", "ERRORLEVEL", "ESET", "EVENTLOG",
    "EXCEPT", "EXIST", "EXIT", "FFIND", "FOR", "FOREVER", "FREE", "FTYPE", "FUNCTION", "GE", "GEQ",
    "GLOBAL", "GOSUB", "GOTO", "GT", "GTR", "HEAD", "HELP", "HISTORY", "IF", "IFF", "IFTP", "IN",
    "INKEY", "INPUT", "ISALIAS", "ISAPP", "ISDIR", "ISFUNCTION", "ISINTERNAL", "ISLABEL",
    "ISWINDOW", "ITERATE", "JABBER", "JUMP", "KEYBD", "KEYS", "KEYSTACK", "LE", "LEAVE", "LEQ",
    "LIST", "LOADBTM", "LOCAL", "LOG", "LSS", "LT", "MD", "MEMORY", "MKDIR", "MKLNK", "MOVE",
    "MSGBOX", "NE", "NEQ", "NOT", "NUL", "OFF", "ON", "OPTION", "PATH", "PAUSE", "PDIR", "PLAYAVI",
    "PLAYSOUND", "POPD", "POSTMSG", "PRINT", "PRN", "PROMPT", "PUSHD", "QUERYBOX", "QUIT", "RD",
    "REBOOT", "RECYCLE", "REM", "REN", "RENAME", "RETURN", "RMDIR", "SCREEN", "SCRPUT", "SELECT",
    "SET", "SETDOS", "SETLOCAL", "SHIFT", "SHORTCUT", "SHRALIAS", "SMPP", "SNPP", "START",
    "SWITCH", "SYNC", "TAIL", "TASKEND", "TASKLIST", "TCTOOLBAR", "TEE", "TEXT", "THEN", "TIME",
    "TIMER", "TITLE", "TOUCH", "TREE", "TRUENAME", "TYPE", "UNALIAS", "UNFUNCTION", "UNSET",
    "UNSETARRAY", "VER", "VERIFY", "VOL",
};
static_assert(std::size(kBatchInternal) == 177);
// clang-format on

// clang-format off
constexpr std::string_view kBatchExternal[] = {
    "APPEND", "ATTRIB", "BUSETUP", "CACLS", "CHKDSK", "CHOICE", "COMP", "CONVERT", "DEBUG",
    "DEFRAG", "DELTREE", "DISKCOMP", "DISKCOPY", "DISKPART", "DOSKEY", "EDIT", "EDLIN", "EMM386",
    "EXE2BIN", "EXPAND", "FASTHELP", "FASTOPEN", "FC", "FDISK", "FIND", "FINDSTR", "FORMAT",
    "GRAPHICS", "ICACLS", "XCOPY", "INTERSVR", "IPCONFIG", "JOIN", "KEYB", "LABEL", "LOADFIX",
    "MEM", "MEMMAKER", "MODE", "MORE", "MSAV", "MSBACKUP", "MSCDEX", "MSD", "NET", "NETSH",
    "NLSFUNC", "PING", "POWER", "QBASIC", "REPLACE", "RESTORE", "ROBOCOPY", "SC", "SCANDISK",
    "SCHTASKS", "SETVER", "SHARE", "SHUTDOWN", "SMARTDRV", "SORT", "SUBST", "SYS", "SYSTEMINFO",
    "TASKKILL", "TIMEOUT",
};
static_assert(std::size(kBatchExternal) == 66);
// clang-format on

// clang-format off
constexpr std::string_view kBatchFunctions[] = {
    "@ABS", "@AGEDATE", "@ALIAS", "@ALTNAME", "@ASCII", "@ASSOC", "@ATTRIB", "@AVERAGE", "@BALLOC",
    "@BFREE", "@BPEEK", "@BPOKE", "@BREAD", "@BSIZE", "@BWRITE", "@CAPI", "@CAPS", "@CDROM",
    "@CEILING", "@CHAR", "@CKSUM", "@CLIP", "@CLIPW", "@COMMA", "@COMPARE", "@COMPUTERNAME",
    "@CONSOLE", "@CONSOLEB", "@CONVERT", "@COUNT", "@CPUUSAGE", "@CRC32", "@CWD", "@CWDS", "@DATE",
    "@DATECONV", "@DATEFMT", "@DAY", "@DEBUG", "@DEC", "@DESCRIPT", "@DEVICE", "@DIGITS",
    "@DIRSTACK", "@DISKFREE", "@DISKTOTAL", "@DISKUSED", "@DOMAIN", "@DOW", "@DOWF", "@DOWI",
    "@DOY", "@DRIVE", "@DRIVETYPE", "@DRIVETYPEEX", "@ISODATE", "@EMAIL", "@ENUMSERVERS",
    "@ENUMSHARES", "@ERRTEXT", "@EVAL", "@EXEC", "@EXECSTR", "@EXETYPE", "@EXPAND", "@EXT",
    "@EXTENSION", "@FIELD", "@FIELDS", "@FILEAGE", "@FILEARRAY", "@FILECLOSE", "@FILEDATE",
    "@FILEHANDLE", "@FILELOCK", "@FILENAME", "@FILEOPEN", "@FILEREAD", "@FILEREADB", "@FILES",
    "@FILESEEK", "@FILESEEKL", "@FILESIZE", "@FILETIME", "@FILETYPE", "@FILEWRITE", "@FILEWRITEB",
    "@FINDCLOSE", "@FINDFIRST", "@FINDNEXT", "@FINDWINDOW", "@FLOOR", "@FOLDERS", "@FORMAT",
    "@FORMATN", "@FSTYPE", "@FULL", "@FUNCTION", "@GETDATE", "@GETDIR", "@GETFILE", "@GETFOLDER",
    "@GETTIME", "@GROUP", "@HISTORY", "@IDOW", "@IDOWF", "@IF", "@INC", "@INDEX", "@INIREAD",
    "@INIWRITE", "@INODE", "@INSERT", "@INSTR", "@INT", "@IPADDRESS", "@IPNAME", "@ISALNUM",
    "@ISALPHA", "@ISASCII", "@ISCNTRL", "@ISDIGIT", "@ISFLOAT", "@ISINT", "@ISLOWER", "@ISPRINT",
    "@ISPROC", "@ISPUNCT", "@ISSPACE", "@ISUPPER", "@ISXDIGIT", "@JUNCTION", "@LABEL", "@LCS",
    "@LEFT", "@LEN", "@LFN", "@LINE", "@LINES", "@LINKS", "@LOWER", "@LTRIM", "@MAKEAGE",
    "@MAKEDATE", "@MAKETIME", "@MASTER", "@MAX", "@MD5", "@MIN", "@MONTH", "@NAME", "@NUMERIC",
    "@OPTION", "@OWNER", "@PATH", "@PID", "@PING", "@PRINTF", "@PRIORITY", "@PROCESSTIME",
    "@QUOTE", "@RANDOM", "@READSCR", "@READY", "@REGCREATE", "@REGDELKEY", "@REGDIR", "@REGEXIST",
    "@REGQUERY", "@REGSET", "@REGSETENV", "@REGTYPE", "@REMOTE", "@REMOVABLE", "@REPEAT",
    "@REPLACE", "@RESOLVE", "@REVERSE", "@RGB", "@RIGHT", "@RTRIM", "@SCRPUT", "@SEARCH",
    "@SELECT", "@SERIAL", "@SERVICE", "@SFN", "@SHA1", "@SHA256", "@SHA384", "@SHA512",
    "@SHFOLDER", "@SIMILAR", "@SMBIOS", "@SNAPSHOT", "@STRIP", "@SUBST", "@SUBSTR", "@SUMMARY",
    "@SYSTEMP", "@TIME", "@TIMER", "@TRIM", "@TRUENAME", "@TRUNCATE", "@TYPE", "@UNC", "@UNIQUE",
    "@UNQUOTE", "@UNQUOTES", "@UPPER", "@URLENCODE", "@URLDECODE", "@USERNAME", "@VERINFO",
    "@VERSION", "@WATTRIB", "@WILD", "@WINAPI", "@WINCLASS", "@WINEXENAME", "@WINFGWINDOW",
    "@WININFO", "@WINMEMORY", "@WINMETRICS", "@WINPATH", "@WINPOS", "@WINSIZE", "@WINSTATE",
    "@WINSYSTEM", "@WINTITLE", "@WORD", "@WORDS", "@WORKGROUP", "@XMLPATH", "@YEAR", "@ACOS",
    "@ASIN", "@ATAN", "@COS", "@COSH", "@EXP", "@LOG", "@LOG10", "@SIN", "@SINH", "@SQRT", "@TAN",
    "@TANH", "@POW", "@MOD", "@DIV", "@FACT", "@ROUND", "@SIGN", "@HEX", "@OCT", "@BIN", "@ANSI",
    "@UNICODE", "@CHARCOUNT", "@EXPANDENV", "@ENVIRONMENT", "@ERRORMSG", "@FILEEXISTS",
    "@DIREXISTS", "@ISDIR",
};
static_assert(std::size(kBatchFunctions) == 268);
// clang-format on

// "rem" as a whole word, in any case.
bool IsRemAt(std::string_view line, size_t i) {
    return StartsAt(line, i, "rem", /*ignoreCase=*/true) &&
           (i + 3 == line.size() || IsBlank(ByteAt(line, i + 3)));
}

}  // namespace

CSyntaxParserBatch::CSyntaxParserBatch() {
    id = 3;
    name = "Batch";
    extensions = "bat,btm,cmd";
    lineComment = "rem ";
    // "echo x & rem note": a command after "&", "|" or "(" may be a remark; "^&" is a plain "&".
    m_rules.lineComments[0] = {"rem ", CommentToken::kCommandStart, /*ignoreCase=*/true};
    m_rules.commandSeparators = "&|(";
    m_rules.separatorEscape = '^';
    m_rules.escape = 0;
    m_rules.extraWordChars = "@.?";
    m_rules.functions = false;
    SetTable(0, kBatchInternal, /*caseSensitive=*/false);
    SetTable(1, kBatchExternal, false);
    SetTable(2, kBatchFunctions, false);
}

size_t CSyntaxParserBatch::LineStart(uint32_t&, std::string_view line, size_t first,
                                     SyntaxBlocks* blocks) const {
    int colour = 0;
    if (StartsAt(line, first, "::"))
        colour = kColourComment;
    else if (line[first] == ':')
        colour = kColourPreprocessor;  // a label
    else if (IsRemAt(line, first) || (line[first] == '@' && IsRemAt(line, first + 1)))
        colour = kColourComment;
    return colour ? ColourRest(line, first, colour, blocks) : 0;
}

int CSyntaxParserBatch::ClassifyWord(const ScanRules& rules, std::string_view word,
                                     std::string_view line, size_t end) const {
    if (m_tables[0].Contains(word)) return kColourKeyword;
    if (word.size() > 1 && word[0] == '@') {
        if (m_tables[2].Contains(word)) return kColourKeyword3;
        if (m_tables[0].Contains(word.substr(1))) return kColourKeyword;  // @echo
    }
    std::string_view program = word;
    if (program.size() > 4 && (StartsAt(program, program.size() - 4, ".com", true) ||
                               StartsAt(program, program.size() - 4, ".exe", true)))
        program.remove_suffix(4);
    if (m_tables[1].Contains(program)) return kColourKeyword2;
    return CSyntaxRuleParser::ClassifyWord(rules, word, line, end);
}

}  // namespace vl
