#pragma once
// Numbered code pages: their names, the character sets behind them, and the default code page in
// which all text in memory is kept.
//
//     for (const CodePageInfo& info : ListCodePages())
//         menu.Add(info.displayName, info.number);

#include <string>
#include <vector>

namespace vl {

// Aliases accepted wherever a code page number is.
enum : int {
    kSystemCodePage = 0,  // the default code page
    kOemCodePage = 1,     // 437
    kLocaleCodePage = 3,  // the default code page
    kUtf8CodePage = 65001,
};

struct CodePageInfo {
    int number = 0;
    std::string displayName;  // "%d\t(%s)", with "* " in front for the default code page
};
using tagCODEPAGEINFO = CodePageInfo;

// The vendor's description of a code page; empty for a number not in the table.
std::string GetCodePageName(int number);

// The iconv name behind a code page number (after aliases), empty when iconv offers none.
std::string CodePageCharset(int number);

// A code page that can be converted to and from Unicode here.
bool IsValidCodePage(int number);

// Every valid code page of the name table, ascending.
std::vector<CodePageInfo> ListCodePages();

// The code page of text in memory: 65001 when the locale's character set is UTF-8, else the
// number of the locale's character set when it is known, else 1252. A stored choice set with
// SetDefaultCodePage overrides it; 0 returns to the locale's.
int DefaultCodePage();
void SetDefaultCodePage(int number);

// The number an alias stands for; other numbers unchanged.
int ResolveCodePage(int number);

// The code page number of an iconv or locale character set name ("ISO-8859-1", "UTF-8"), 0 when
// the table has none.
int CodePageFromCharset(const std::string& charset);

}  // namespace vl
