/*
 * Maps numbered code pages to descriptions and iconv character set names through one constant
 * table, and tracks the default code page. Each row lists candidate names. The first one that
 * iconv opens in both directions is cached per number, and a code page is valid only when such a
 * name exists. Aliases 0, 1 and 3 go through ResolveCodePage before the charset lookup. The
 * default is a stored choice, or else comes from the locale's character set, which is read once.
 * CodePageFromCharset maps the other way, from a charset name to a row number.
 */
#include "platform/CodePages.h"

#include "platform/CodePageConverter.h"

#include <langinfo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>

namespace vl {
namespace {

// One table row. A row with an empty charset list still gives GetCodePageName a description, but
// CodePageCharset returns empty for it, so the code page is never valid.
struct CodePageRow {
    int number;
    const char* description;
    // iconv names to try, each ended by a NUL, the list by an empty name.
    const char* charsets;
};

// The vendor's published code page identifiers, in their order.
constexpr CodePageRow kCodePages[] = {
    {31, "IBM EBCDIC - U.S./Canada", ""},
    {437, "OEM - United States", "CP437\0IBM437\0"},
    {500, "IBM EBCDIC - International", "IBM500\0"},
    {708, "Arabic - ASMO 708", "ASMO-708\0ISO-8859-6\0"},
    {709, "Arabic - ASMO 449+, BCON V4", ""},
    {710, "Arabic - Transparent Arabic", ""},
    {720, "Arabic - Transparent ASMO", "CP720\0"},
    {737, "OEM - Greek (formerly 437G)", "CP737\0"},
    {775, "OEM - Baltic", "CP775\0IBM775\0"},
    {850, "OEM - Multilingual Latin I", "IBM850\0CP850\0"},
    {852, "OEM - Latin II", "IBM852\0CP852\0"},
    {855, "OEM - Cyrillic (primarily Russian)", "IBM855\0CP855\0"},
    {857, "OEM - Turkish", "IBM857\0CP857\0"},
    {858, "OEM - Multlingual Latin I + Euro symbol", "IBM858\0CP858\0"},
    {860, "OEM - Portuguese", "IBM860\0CP860\0"},
    {861, "OEM - Icelandic", "IBM861\0CP861\0"},
    {862, "OEM - Hebrew", "IBM862\0CP862\0"},
    {863, "OEM - Canadian-French", "IBM863\0CP863\0"},
    {864, "OEM - Arabic", "IBM864\0CP864\0"},
    {865, "OEM - Nordic", "IBM865\0CP865\0"},
    {866, "OEM - Russian", "IBM866\0CP866\0"},
    {869, "OEM - Modern Greek", "IBM869\0CP869\0"},
    {870, "IBM EBCDIC - Multilingual/ROECE (Latin-2)", "IBM870\0"},
    {874, "ANSI/OEM - Thai (same as 28605, ISO 8859-15)", "CP874\0WINDOWS-874\0"},
    {875, "IBM EBCDIC - Modern Greek", "IBM875\0CP875\0"},
    {932, "ANSI/OEM - Japanese, Shift-JIS", "CP932\0SHIFT_JIS\0"},
    {936, "ANSI/OEM - Simplified Chinese (PRC, Singapore)", "GBK\0CP936\0"},
    {949, "ANSI/OEM - Korean (Unified Hangeul Code)", "CP949\0UHC\0"},
    {950, "ANSI/OEM - Traditional Chinese (Taiwan; Hong Kong SAR, PRC)", "BIG5\0CP950\0"},
    {1026, "IBM EBCDIC - Turkish (Latin-5)", "IBM1026\0"},
    {1047, "IBM EBCDIC - Latin 1/Open System", "IBM1047\0"},
    {1140, "IBM EBCDIC - U.S./Canada (037 + Euro symbol)", "IBM1140\0"},
    {1141, "IBM EBCDIC - Germany (20273 + Euro symbol)", "IBM1141\0"},
    {1142, "IBM EBCDIC - Denmark/Norway (20277 + Euro symbol)", "IBM1142\0"},
    {1143, "IBM EBCDIC - Finland/Sweden (20278 + Euro symbol)", "IBM1143\0"},
    {1144, "IBM EBCDIC - Italy (20280 + Euro symbol)", "IBM1144\0"},
    {1145, "IBM EBCDIC - Latin America/Spain (20284 + Euro symbol)", "IBM1145\0"},
    {1146, "IBM EBCDIC - United Kingdom (20285 + Euro symbol)", "IBM1146\0"},
    {1147, "IBM EBCDIC - France (20297 + Euro symbol)", "IBM1147\0"},
    {1148, "IBM EBCDIC - International (500 + Euro symbol)", "IBM1148\0"},
    {1149, "IBM EBCDIC - Icelandic (20871 + Euro symbol)", "IBM1149\0"},
    {1200, "Unicode UCS-2 Little-Endian (BMP of ISO 10646)", "UTF-16LE\0"},
    {1201, "Unicode UCS-2 Big-Endian", "UTF-16BE\0"},
    {1250, "ANSI - Central European", "CP1250\0"},
    {1251, "ANSI - Cyrillic", "CP1251\0"},
    {1252, "ANSI - Latin I", "CP1252\0"},
    {1253, "ANSI - Greek", "CP1253\0"},
    {1254, "ANSI - Turkish", "CP1254\0"},
    {1255, "ANSI - Hebrew", "CP1255\0"},
    {1256, "ANSI - Arabic", "CP1256\0"},
    {1257, "ANSI - Baltic", "CP1257\0"},
    {1258, "ANSI/OEM - Vietnamese", "CP1258\0"},
    {1361, "Korean (Johab)", "JOHAB\0"},
    {10000, "MAC - Roman", "MACINTOSH\0MAC\0"},
    {10001, "MAC - Japanese", "MACJAPANESE\0"},
    {10002, "MAC - Traditional Chinese (Big5)", ""},
    {10003, "MAC - Korean", ""},
    {10004, "MAC - Arabic", "MACARABIC\0"},
    {10005, "MAC - Hebrew", "MACHEBREW\0"},
    {10006, "MAC - Greek I", "MACGREEK\0"},
    {10007, "MAC - Cyrillic", "MAC-CYRILLIC\0MACCYRILLIC\0"},
    {10008, "MAC - Simplified Chinese (GB 2312)", ""},
    {10010, "MAC - Romania", "MACROMANIA\0"},
    {10017, "MAC - Ukraine", "MAC-UK\0MACUKRAINIAN\0"},
    {10021, "MAC - Thai", "MACTHAI\0"},
    {10029, "MAC - Latin II", "MAC-CENTRALEUROPE\0MACCENTRALEUROPE\0"},
    {10079, "MAC - Icelandic", "MAC-IS\0MACICELAND\0"},
    {10081, "MAC - Turkish", "MACTURKISH\0"},
    {10082, "MAC - Croatia", "MACCROATIAN\0"},
    // Not offered: text written in them could not be read back, since the reader knows
    // 16-bit units but not line endings of four bytes.
    {12000, "Unicode UCS-4 Little-Endian", ""},
    {12001, "Unicode UCS-4 Big-Endian", ""},
    {20000, "CNS - Taiwan", ""},
    {20001, "TCA - Taiwan", ""},
    {20002, "Eten - Taiwan", ""},
    {20003, "IBM5550 - Taiwan", ""},
    {20004, "TeleText - Taiwan", ""},
    {20005, "Wang - Taiwan", ""},
    {20105, "IA5 IRV International Alphabet No. 5 (7-bit)", ""},
    {20106, "IA5 German (7-bit)", "DIN_66003\0"},
    {20107, "IA5 Swedish (7-bit)", "SEN_850200_B\0"},
    {20108, "IA5 Norwegian (7-bit)", "NS_4551-1\0"},
    {20127, "US-ASCII (7-bit)", "ANSI_X3.4-1968\0ASCII\0"},
    {20261, "T.61", "T.61-8BIT\0"},
    {20269, "ISO 6937 Non-Spacing Accent", "ISO_6937\0"},
    {20273, "IBM EBCDIC - Germany", "IBM273\0"},
    {20277, "IBM EBCDIC - Denmark/Norway", "IBM277\0"},
    {20278, "IBM EBCDIC - Finland/Sweden", "IBM278\0"},
    {20280, "IBM EBCDIC - Italy", "IBM280\0"},
    {20284, "IBM EBCDIC - Latin America/Spain", "IBM284\0"},
    {20285, "IBM EBCDIC - United Kingdom", "IBM285\0"},
    {20290, "IBM EBCDIC - Japanese Katakana Extended", "IBM290\0"},
    {20297, "IBM EBCDIC - France", "IBM297\0"},
    {20420, "IBM EBCDIC - Arabic", "IBM420\0"},
    {20423, "IBM EBCDIC - Greek", "IBM423\0"},
    {20424, "IBM EBCDIC - Hebrew", "IBM424\0"},
    {20833, "IBM EBCDIC - Korean Extended", "IBM833\0"},
    {20838, "IBM EBCDIC - Thai", "IBM838\0"},
    {20866, "Russian - KOI8-R", "KOI8-R\0"},
    {20871, "IBM EBCDIC - Icelandic", "IBM871\0"},
    {20880, "IBM EBCDIC - Cyrillic (Russian)", "IBM880\0"},
    {20905, "IBM EBCDIC - Turkish", "IBM905\0"},
    {20924, "IBM EBCDIC - Latin-1/Open System (1047 + Euro symbol)", "IBM924\0IBM00924\0"},
    {20932, "JIS X 0208-1990 & 0121-1990", "EUC-JP-MS\0EUC-JP\0"},
    {20936, "Simplified Chinese (GB2312)", "GB2312\0EUC-CN\0"},
    {21025, "IBM EBCDIC - Cyrillic (Serbian, Bulgarian)", "IBM1025\0"},
    {21027, "(deprecated)", ""},
    {21866, "Ukrainian (KOI8-U)", "KOI8-U\0"},
    {28591, "ISO 8859-1 Latin I", "ISO-8859-1\0"},
    {28592, "ISO 8859-2 Central Europe", "ISO-8859-2\0"},
    {28593, "ISO 8859-3 Latin 3", "ISO-8859-3\0"},
    {28594, "ISO 8859-4 Baltic", "ISO-8859-4\0"},
    {28595, "ISO 8859-5 Cyrillic", "ISO-8859-5\0"},
    {28596, "ISO 8859-6 Arabic", "ISO-8859-6\0"},
    {28597, "ISO 8859-7 Greek", "ISO-8859-7\0"},
    {28598, "ISO 8859-8 Hebrew", "ISO-8859-8\0"},
    {28599, "ISO 8859-9 Latin 5", "ISO-8859-9\0"},
    {28605, "ISO 8859-15 Latin 9", "ISO-8859-15\0"},
    {29001, "Europa 3", ""},
    {38598, "ISO 8859-8 Hebrew", "ISO-8859-8\0"},
    {50220, "ISO 2022 Japanese with no halfwidth Katakana", "ISO-2022-JP\0"},
    {50221, "ISO 2022 Japanese with halfwidth Katakana", "ISO-2022-JP-1\0ISO-2022-JP\0"},
    {50222, "ISO 2022 Japanese JIS X 0201-1989", "ISO-2022-JP-2\0ISO-2022-JP\0"},
    {50225, "ISO 2022 Korean", "ISO-2022-KR\0"},
    {50227, "ISO 2022 Simplified Chinese", "ISO-2022-CN\0"},
    {50229, "ISO 2022 Traditional Chinese", "ISO-2022-CN-EXT\0"},
    {50930, "Japanese (Katakana) Extended", "IBM930\0"},
    {50931, "US/Canada and Japanese", ""},
    {50933, "Korean Extended and Korean", "IBM933\0"},
    {50935, "Simplified Chinese Extended and Simplified Chinese", "IBM935\0"},
    {50936, "Simplified Chinese", ""},
    {50937, "US/Canada and Traditional Chinese", "IBM937\0"},
    {50939, "Japanese (Latin) Extended and Japanese", "IBM939\0"},
    {51932, "EUC - Japanese", "EUC-JP\0"},
    {51936, "EUC - Simplified Chinese", "EUC-CN\0GB2312\0"},
    {51949, "EUC - Korean", "EUC-KR\0"},
    {51950, "EUC - Traditional Chinese", "EUC-TW\0"},
    {52936, "HZ-GB2312 Simplified Chinese", "HZ\0HZ-GB-2312\0"},
    {54936, "Windows XP: GB18030 Simplified Chinese (4 Byte)", "GB18030\0"},
    {57002, "ISCII Devanagari", ""},
    {57003, "ISCII Bengali", ""},
    {57004, "ISCII Tamil", ""},
    {57005, "ISCII Telugu", ""},
    {57006, "ISCII Assamese", ""},
    {57007, "ISCII Oriya", ""},
    {57008, "ISCII Kannada", ""},
    {57009, "ISCII Malayalam", ""},
    {57010, "ISCII Gujarati", ""},
    {57011, "ISCII Punjabi", ""},
    {65000, "Unicode UTF-7", "UTF-7\0"},
    {65001, "Unicode UTF-8", "UTF-8\0"},
};

// Linear scan of the table that returns the first row with this exact number. It does not resolve
// aliases, so 0, 1 and 3 find nothing.
const CodePageRow* FindRow(int number) {
    for (const CodePageRow& row : kCodePages)
        if (row.number == number) return &row;
    return nullptr;
}

// Splits the NUL-separated list. The literal's own closing NUL follows the last explicit one, so
// after "CP437\0IBM437\0" the pointer lands on an empty name and the loop stops with two names.
// For "" it stops at once with none.
std::vector<std::string> CandidateCharsets(const CodePageRow& row) {
    std::vector<std::string> names;
    // names.back() is safe here because the step runs only after the body has added a name.
    for (const char* p = row.charsets; *p; p += names.back().size() + 1)
        names.emplace_back(p);
    return names;
}

// Row order decides which name wins: for 850, IBM850 is tried before CP850. An empty result means
// none of the names opened in both directions.
std::string FirstUsableCharset(const CodePageRow& row) {
    for (const std::string& name : CandidateCharsets(row))
        if (CharsetConvertsBothWays(name)) return name;
    return {};
}

// Upper case without "-" and "_", so that "utf8", "UTF-8" and "ISO_8859-1" meet their table names.
std::string CharsetKey(const std::string& name) {
    std::string key;
    // Example: "ISO_8859-1" and "iso-8859-1" both become "ISO88591". "ANSI_X3.4-1968" becomes
    // "ANSIX3.41968", which is the key tested in LocaleDefaultCodePage.
    for (char c : name)
        if (c != '-' && c != '_')
            key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return key;
}

int LocaleDefaultCodePage() {
    // The codeset comes from the current LC_CTYPE locale. A program that never calls setlocale
    // gets the C locale's name here.
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset ? codeset : "";
    const std::string key = CharsetKey(name);
    // The C locale's ASCII would turn every accented letter of every file into a loss; such a
    // user is far better served by UTF-8, which keeps ASCII as it is.
    if (key == "UTF8" || key == "ANSIX3.41968" || key == "ASCII" || key.empty())
        return kUtf8CodePage;
    // The table number is returned without checking that iconv can open it. An unknown name (0)
    // falls back to 1252.
    const int number = CodePageFromCharset(name);
    return number ? number : 1252;
}

// Zero means no stored choice. Relaxed ordering is enough because the int publishes no other data
// with it.
std::atomic<int> g_chosenDefault{0};

}  // namespace

// Unlike CodePageCharset, this does not resolve aliases, so GetCodePageName(0) is empty.
std::string GetCodePageName(int number) {
    const CodePageRow* row = FindRow(number);
    return row ? row->description : "";
}

// The cache holds empty results too, so a code page without a usable charset is probed through
// iconv_open only once. The mutex stays held during that probe. The row lookup happens before
// locking because the table is constant.
std::string CodePageCharset(int number) {
    static std::mutex mutex;
    static std::map<int, std::string> cache;
    // Resolving first means alias 1 shares 437's cache entry.
    number = ResolveCodePage(number);
    const CodePageRow* row = FindRow(number);
    if (!row) return {};
    std::lock_guard lock(mutex);
    auto it = cache.find(number);
    if (it == cache.end()) it = cache.emplace(number, FirstUsableCharset(*row)).first;
    return it->second;
}

bool IsValidCodePage(int number) {
    return !CodePageCharset(number).empty();
}

// Every table row is checked for validity, which probes and caches its charset on the first call.
// The default is read once, so the "* " mark matches the default at the moment of the call.
std::vector<CodePageInfo> ListCodePages() {
    std::vector<CodePageInfo> list;
    const int defaultCodePage = DefaultCodePage();
    for (const CodePageRow& row : kCodePages) {
        if (!IsValidCodePage(row.number)) continue;
        char text[300];
        std::snprintf(text, sizeof text, "%s%d\t(%s)", row.number == defaultCodePage ? "* " : "",
                      row.number, row.description);
        list.push_back({row.number, text});
    }
    // The table is already in ascending order, so the sort only guarantees the documented order if
    // rows are ever rearranged.
    std::sort(list.begin(), list.end(),
              [](const CodePageInfo& a, const CodePageInfo& b) { return a.number < b.number; });
    return list;
}

// Function-local static initialisation runs LocaleDefaultCodePage once, safely across threads.
// Locale changes after that first call are not seen. Neither branch can return 0, 1 or 3: the
// locale path yields 65001, a table number, or 1252.
int DefaultCodePage() {
    const int chosen = g_chosenDefault.load(std::memory_order_relaxed);
    if (chosen) return chosen;
    static const int fromLocale = LocaleDefaultCodePage();
    return fromLocale;
}

void SetDefaultCodePage(int number) {
    // Example: 1 is stored as 437 only if 437 is valid. 0, 3 and invalid numbers store 0, which
    // clears the choice and brings back the locale's default. Because aliases are never stored,
    // DefaultCodePage never hands an alias to ResolveCodePage.
    number = number == kOemCodePage ? 437 : number;
    if (number == kSystemCodePage || number == kLocaleCodePage || !IsValidCodePage(number))
        number = 0;
    g_chosenDefault.store(number, std::memory_order_relaxed);
}

// Only one level of resolution happens, which is enough because DefaultCodePage never returns an
// alias.
int ResolveCodePage(int number) {
    if (number == kSystemCodePage || number == kLocaleCodePage) return DefaultCodePage();
    if (number == kOemCodePage) return 437;
    return number;
}

// Returns 0 for an empty key or an unknown name. 0 is also kSystemCodePage, so a caller must treat
// the result as "none" rather than as an alias.
int CodePageFromCharset(const std::string& charset) {
    const std::string key = CharsetKey(charset);
    if (key.empty()) return 0;
    // The first name of a row is its own; later names are stand-ins that other rows may own.
    for (bool firstOnly : {true, false}) {
        for (const CodePageRow& row : kCodePages) {
            const std::vector<std::string> names = CandidateCharsets(row);
            for (size_t i = 0; i < names.size() && (!firstOnly || i == 0); ++i)
                if (CharsetKey(names[i]) == key) return row.number;
        }
    }
    return 0;
}

}  // namespace vl
