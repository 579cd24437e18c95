/*
 * Converts filters to and from text. Dates, sizes, attribute letters and type words use the
 * settings store's forms, and the command line uses '|'-separated "key=value" items. Case folding
 * is ASCII only, and dates are read and written in local time as month-day-year. The command-line
 * reader maps each key through kFilterKeys to a FilterField, and ApplyField updates one or both
 * halves. The writer emits only the keys specific to the file or folder half, in long or short
 * form, each in a form the reader takes back.
 */
#include "folder/FilterText.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <vector>

namespace vl {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    // Only spaces and tabs count as blanks; any other whitespace stays and makes ParseDecimal
    // fail.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Whole text as an unsigned decimal number, blanks around it allowed; nothing for anything else
// (signs included, so a negative bound never becomes a huge one).
std::optional<uint64_t> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    // from_chars takes no sign, so "-1" and "+1" fail. A value above UINT64_MAX gives
    // result_out_of_range and fails too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be digits: " 42 " gives 42, but "4k" gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Pieces between separators, empty pieces included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // "a;;b" gives "a", "", "b"; an empty text gives one empty piece, and a trailing separator
    // adds an empty last piece.
    for (;;) {
        const size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

// The words and letters of the text forms are ASCII; the locale plays no part.
char AsciiLower(char c) {
    // Bytes outside A-Z, non-ASCII ones included, come back unchanged.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

struct AttributeLetter {
    char letter;  // upper case; the command line uses the lower-case form
    uint32_t bit;
};

// The order in which letters are written.
constexpr AttributeLetter kAttributeLetters[] = {
    {'R', kAttributeReadOnly},
    {'A', kAttributeArchive},
    {'S', kAttributeSystem},
    {'H', kAttributeHidden},
};

// Letters follow kAttributeLetters' order whatever the bits: read-only plus hidden gives "RH", or
// "rh" in lower case.
std::string FormatLetters(uint32_t mask, bool lowerCase) {
    std::string letters;
    for (const auto& entry : kAttributeLetters) {
        if (mask & entry.bit) letters += lowerCase ? AsciiLower(entry.letter) : entry.letter;
    }
    return letters;
}

// A letter may stand anywhere in the text. Letters of the other case and unknown characters are
// ignored, so "RxH" gives read-only and hidden.
uint32_t ParseLetters(std::string_view text, bool lowerCase) {
    uint32_t mask = 0;
    for (const auto& entry : kAttributeLetters) {
        const char letter = lowerCase ? AsciiLower(entry.letter) : entry.letter;
        if (text.find(letter) != std::string_view::npos) mask |= entry.bit;
    }
    return mask;
}

struct TypeWord {
    std::string_view word;
    std::string_view shortWord;  // command line only
    uint32_t bit;
};

constexpr TypeWord kTypeWords[] = {
    {"Text", "t", kTypeExcludeText},
    {"Binary", "b", kTypeExcludeBinary},
    {"Directory", "d", kTypeExcludeDirectory},
};

uint32_t ParseTypes(std::string_view text, bool allowShortWords) {
    uint32_t mask = 0;
    // Each piece must equal a word as a whole, ignoring ASCII case but not blanks: "text;BINARY"
    // sets both bits, while " Text" sets nothing.
    for (std::string_view piece : Split(text, ';')) {
        for (const auto& entry : kTypeWords) {
            if (EqualsAsciiNoCase(piece, entry.word) ||
                (allowShortWords && EqualsAsciiNoCase(piece, entry.shortWord)))
                mask |= entry.bit;
        }
    }
    return mask;
}

// Three forms of the same mask: "Text;Binary" for settings, "text;binary" for the long command
// line and "t;b" for the abbreviated one.
std::string FormatTypes(uint32_t mask, bool commandLine, bool abbreviated) {
    std::string words;
    for (const auto& entry : kTypeWords) {
        if (!(mask & entry.bit)) continue;
        if (!words.empty()) words += ';';
        if (!commandLine) {
            words += entry.word;
        } else if (abbreviated) {
            words += entry.shortWord;
        } else {
            for (char c : entry.word)
                words += AsciiLower(c);
        }
    }
    return words;
}

std::string_view StripQuotes(std::string_view text) {
    // Every leading and trailing quote goes, not just one matched pair: two quotes before a and
    // one after it all go, leaving a.
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return text;
}

// What a command-line filter key sets.
enum class FilterField {
    kNameInclude,
    kNameExclude,
    kFileNameInclude,
    kFileNameExclude,
    kFolderNameInclude,
    kFolderNameExclude,
    kTimeFrom,
    kTimeTo,
    kSizeMin,
    kSizeMax,
    kAttributes,
    kFileAttributes,
    kFolderAttributes,
    kTypes,
};

struct FilterKey {
    std::string_view key;  // without the '='
    FilterField field;
};

// Keys match exactly, case included. Several keys share a field: "tf", "timefrom", "ftf" and
// "filetimefrom" all set the file's lower time bound.
constexpr FilterKey kFilterKeys[] = {
    {"nameinclude", FilterField::kNameInclude},
    {"ni", FilterField::kNameInclude},
    {"nameexclude", FilterField::kNameExclude},
    {"ne", FilterField::kNameExclude},
    {"timefrom", FilterField::kTimeFrom},
    {"tf", FilterField::kTimeFrom},
    {"filetimefrom", FilterField::kTimeFrom},
    {"ftf", FilterField::kTimeFrom},
    {"timeto", FilterField::kTimeTo},
    {"tt", FilterField::kTimeTo},
    {"filetimeto", FilterField::kTimeTo},
    {"ftt", FilterField::kTimeTo},
    {"sizemin", FilterField::kSizeMin},
    {"si", FilterField::kSizeMin},
    {"filesizemin", FilterField::kSizeMin},
    {"fsi", FilterField::kSizeMin},
    {"sizemax", FilterField::kSizeMax},
    {"sa", FilterField::kSizeMax},
    {"filesizemax", FilterField::kSizeMax},
    {"fsa", FilterField::kSizeMax},
    {"attributesexclude", FilterField::kAttributes},
    {"ae", FilterField::kAttributes},
    {"fileattributesexclude", FilterField::kFileAttributes},
    {"fae", FilterField::kFileAttributes},
    {"folderattributesexclude", FilterField::kFolderAttributes},
    {"dae", FilterField::kFolderAttributes},
    {"typeexclude", FilterField::kTypes},
    {"te", FilterField::kTypes},
    {"filetypeexclude", FilterField::kTypes},
    {"fte", FilterField::kTypes},
    {"filenameinclude", FilterField::kFileNameInclude},
    {"fni", FilterField::kFileNameInclude},
    {"filenameexclude", FilterField::kFileNameExclude},
    {"fne", FilterField::kFileNameExclude},
    {"foldernameinclude", FilterField::kFolderNameInclude},
    {"dni", FilterField::kFolderNameInclude},
    {"foldernameexclude", FilterField::kFolderNameExclude},
    {"dne", FilterField::kFolderNameExclude},
};

void SetDate(int64_t& bound, std::string_view value) {
    // A date that does not parse gives 0 and keeps the earlier bound, so this path cannot clear a
    // date.
    if (const int64_t time = ParseFilterDate(value); time != 0) bound = time;
}

void SetSize(uint64_t& bound, std::string_view value) {
    // Unlike dates, "0" parses and sets the bound to 0, which opens that side; text that is not a
    // number keeps the bound.
    if (const auto size = ParseDecimal(value)) bound = *size;
}

void ApplyField(CFileFiltersEx& filters, FilterField field, std::string_view value) {
    CFileFilters& file = filters.file;
    CFolderFilters& folder = filters.folder;
    switch (field) {
        case FilterField::kNameInclude:
            // The shared keys give both halves the same text.
            file.include = folder.include = std::string(StripQuotes(value));
            break;
        case FilterField::kNameExclude:
            file.exclude = folder.exclude = std::string(StripQuotes(value));
            break;
        case FilterField::kFileNameInclude:
            file.include = StripQuotes(value);
            break;
        case FilterField::kFileNameExclude:
            file.exclude = StripQuotes(value);
            break;
        case FilterField::kFolderNameInclude:
            folder.include = StripQuotes(value);
            break;
        case FilterField::kFolderNameExclude:
            folder.exclude = StripQuotes(value);
            break;
        case FilterField::kTimeFrom:
            SetDate(file.timeFrom, value);
            break;
        case FilterField::kTimeTo:
            SetDate(file.timeTo, value);
            break;
        case FilterField::kSizeMin:
            SetSize(file.sizeMin, value);
            break;
        case FilterField::kSizeMax:
            SetSize(file.sizeMax, value);
            break;
        case FilterField::kAttributes:
            // Attribute and type items add bits to the existing mask. The shared key then copies
            // the whole file mask to the folder, replacing any folder bits an earlier "dae" set.
            file.attributeExclude |= ParseLetters(value, /*lowerCase=*/true);
            folder.attributeExclude = file.attributeExclude;
            break;
        case FilterField::kFileAttributes:
            file.attributeExclude |= ParseLetters(value, /*lowerCase=*/true);
            break;
        case FilterField::kFolderAttributes:
            folder.attributeExclude |= ParseLetters(value, /*lowerCase=*/true);
            break;
        case FilterField::kTypes:
            file.typeExclude |= ParseTypes(value, /*allowShortWords=*/true);
            break;
    }
}

// A '|' inside a value is written "\|", so that it is neither lost nor read as the start of
// another item. A value that ends with "\" gets a closing '"' (which the reader strips from name
// patterns; no other value holds a backslash), so that its last backslash cannot join the
// separator after it.
void AddItem(std::string& items, std::string_view key, std::string_view value) {
    if (!items.empty()) items += '|';
    items += key;
    items += '=';
    for (const char c : value) {
        if (c == '|') items += '\\';
        items += c;
    }
    if (value.ends_with('\\')) items += '"';
}

// The items of a "filter:" value: a '|' ends an item unless a backslash stands before it, and
// "\|" is a '|' inside the item. Every other backslash is kept as it is.
std::vector<std::string> SplitFilterItems(std::string_view value) {
    // Starts with one empty item to hold the text before the first '|'. "a|b" gives "a" and "b",
    // "a\|b" gives "a|b", and "" gives one empty item.
    std::vector<std::string> items(1);
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '|') {
            items.back() += '|';
            ++i;
        } else if (value[i] == '|') {
            items.emplace_back();
        } else {
            items.back() += value[i];
        }
    }
    return items;
}

}  // namespace

int64_t ParseFilterDate(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, '-');
    // The text must be month-day-year with exactly two '-', so "3-7-2021" is 7 March 2021.
    if (parts.size() != 3) return 0;
    const auto month = ParseDecimal(parts[0]);
    const auto day = ParseDecimal(parts[1]);
    const auto year = ParseDecimal(parts[2]);
    if (!month || !day || !year) return 0;
    // Years before 1970 are refused. Here the day is checked only against 31; the month's real
    // length is checked after mktime.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 1970 || *year > 9999)
        return 0;
    std::tm local{};
    local.tm_year = static_cast<int>(*year) - 1900;
    local.tm_mon = static_cast<int>(*month) - 1;
    local.tm_mday = static_cast<int>(*day);
    local.tm_isdst = -1;  // daylight saving as the platform decides for that day
    // The result is the local midnight that starts that day, in seconds since the epoch.
    const std::time_t time = std::mktime(&local);
    // mktime moves 02-30 into March; such a text names no day.
    if (time == static_cast<std::time_t>(-1) || local.tm_mday != static_cast<int>(*day) ||
        local.tm_mon != static_cast<int>(*month) - 1)
        return 0;
    // 0 marks an unset bound, so a time at or before the epoch also gives 0; 01-01-1970 can fall
    // there in zones east of UTC.
    return time > 0 ? static_cast<int64_t>(time) : 0;
}

// Writes the local day of time in the order ParseFilterDate reads, so a bound inside a day reads
// back as that day's midnight; 0 gives empty text.
std::string FormatFilterDate(int64_t time) {
    if (time == 0) return {};
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm local{};
    // If localtime_r fails the result is empty text, which the readers here take as no value.
    if (!localtime_r(&value, &local)) return {};
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return std::string(text, length);
}

std::string FormatAttributeLetters(uint32_t mask) {
    return FormatLetters(mask, /*lowerCase=*/false);
}

uint32_t ParseAttributeLetters(std::string_view text) {
    return ParseLetters(text, /*lowerCase=*/false);
}

std::string FormatTypeWords(uint32_t mask) {
    return FormatTypes(mask, /*commandLine=*/false, /*abbreviated=*/false);
}

uint32_t ParseTypeWords(std::string_view text) {
    return ParseTypes(text, /*allowShortWords=*/false);
}

std::string FormatFilterSize(uint64_t size) {
    // 0 is an open bound and is written as nothing.
    return size == 0 ? std::string() : std::to_string(size);
}

uint64_t ParseFilterSize(std::string_view text) {
    // Text that is not a plain decimal gives 0, the open bound.
    return ParseDecimal(text).value_or(0);
}

bool ApplyCommandLineFilterItem(CFileFiltersEx& filters, std::string_view item) {
    // Only the first '=' splits, so a value may itself hold '='. Without '=', or with an unknown
    // key, the item is refused and the filters stay unchanged.
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = item.substr(0, equals);
    for (const auto& entry : kFilterKeys) {
        if (entry.key == key) {
            ApplyField(filters, entry.field, item.substr(equals + 1));
            return true;
        }
    }
    return false;
}

void ApplyCommandLineFilterItems(CFileFiltersEx& filters, std::string_view value) {
    // Empty items, such as the one between "ni=*.c||ne=*.o", are skipped, and items with unknown
    // keys are dropped silently.
    for (const std::string& item : SplitFilterItems(value)) {
        if (!item.empty()) ApplyCommandLineFilterItem(filters, item);
    }
}

std::string FormatCommandLineFilterItems(const CFileFiltersEx& filters, bool abbreviated) {
    const CFileFilters& file = filters.file;
    const CFolderFilters& folder = filters.folder;
    auto key = [abbreviated](std::string_view shortKey, std::string_view longKey) {
        return abbreviated ? shortKey : longKey;
    };
    // Only half-specific keys are written, never the shared "ni" or "ae" forms, so each half reads
    // back without touching the other.
    std::string items;
    // An include list that lets every name through is left out.
    if (!file.IncludesEverything()) AddItem(items, key("fni", "filenameinclude"), file.include);
    if (!file.exclude.empty()) AddItem(items, key("fne", "filenameexclude"), file.exclude);
    // Dates go out through FormatFilterDate, the form SetDate parses back.
    if (file.timeFrom != 0)
        AddItem(items, key("ftf", "filetimefrom"), FormatFilterDate(file.timeFrom));
    if (file.timeTo != 0) AddItem(items, key("ftt", "filetimeto"), FormatFilterDate(file.timeTo));
    if (file.sizeMin != 0) AddItem(items, key("fsi", "filesizemin"), std::to_string(file.sizeMin));
    if (file.sizeMax != 0) AddItem(items, key("fsa", "filesizemax"), std::to_string(file.sizeMax));
    if (file.attributeExclude != 0) {
        // Lower-case letters, because ApplyField parses attribute items with lowerCase set.
        AddItem(items, key("fae", "fileattributesexclude"),
                FormatLetters(file.attributeExclude, /*lowerCase=*/true));
    }
    if (file.typeExclude != 0) {
        AddItem(items, key("fte", "filetypeexclude"),
                FormatTypes(file.typeExclude, /*commandLine=*/true, abbreviated));
    }
    if (!folder.IncludesEverything())
        AddItem(items, key("dni", "foldernameinclude"), folder.include);
    if (!folder.exclude.empty()) AddItem(items, key("dne", "foldernameexclude"), folder.exclude);
    if (folder.attributeExclude != 0) {
        AddItem(items, key("dae", "folderattributesexclude"),
                FormatLetters(folder.attributeExclude, /*lowerCase=*/true));
    }
    return items;
}

// Nothing checks for duplicates; an empty list becomes just the name.
void AddToExcludeList(std::string& list, std::string_view name) {
    if (!list.empty()) list += ';';
    list += name;
}

}  // namespace vl
