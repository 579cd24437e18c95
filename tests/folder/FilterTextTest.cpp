/*
 * Checks the text forms of filter settings: month-day-year dates at local midnight, attribute
 * letters, type words, decimal sizes, the '|'-separated command-line items that fill a
 * CFileFiltersEx, and the ';'-joined exclude list. Malformed input must read as 0, the same value
 * that writes as an empty string. Command-line cases start from SetDefaults, compare against
 * defaults changed only by the expected items, and check that written items read back unchanged.
 */
#include "folder/FilterText.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vl {
namespace {

// Local time at 00:00:00 of the given day: the zeroed fields give hour, minute and second 0, and
// tm_isdst -1 lets mktime apply the machine's daylight-saving rule, so expected values follow the
// local time zone.
int64_t LocalMidnight(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(FilterDateTest, ParsesMonthDayYear) {
    struct Case {
        const char* text;
        int64_t time;
    };
    // Valid rows allow one-digit parts and surrounding spaces; every other row must give 0: empty
    // or missing parts, zero month or day, month 13, 29 February of a non-leap year, a two-digit
    // year, an extra part, letters, a leading sign or an overlong number.
    const Case cases[] = {
        {"12-31-2006", LocalMidnight(2006, 12, 31)},
        {"1-2-2007", LocalMidnight(2007, 1, 2)},
        {"02-29-2008", LocalMidnight(2008, 2, 29)},
        {" 01-31-2007 ", LocalMidnight(2007, 1, 31)},
        {"", 0},
        {"12-31", 0},
        {"12--2006", 0},
        {"0-1-2006", 0},
        {"12-0-2006", 0},
        {"13-01-2007", 0},
        {"02-29-2007", 0},  // no such day
        {"12-31-06", 0},    // before 1970
        {"12-31-2006-1", 0},
        {"a-b-c", 0},
        {"-1-2-2007", 0},
        {"99999999999999999999-1-2007", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFilterDate(c.text), c.time);
    }
}

TEST(FilterDateTest, WritesTwoDigitMonthAndDay) {
    EXPECT_EQ(FormatFilterDate(0), "");
    EXPECT_EQ(FormatFilterDate(LocalMidnight(2007, 1, 2)), "01-02-2007");
    // A time inside the day writes that day.
    EXPECT_EQ(FormatFilterDate(LocalMidnight(2006, 12, 31) + 3600 * 23), "12-31-2006");
    EXPECT_EQ(ParseFilterDate(FormatFilterDate(LocalMidnight(2024, 2, 29))),
              LocalMidnight(2024, 2, 29));
}

TEST(FilterAttributeLettersTest, WrittenInFixedOrderReadAnywhere) {
    EXPECT_EQ(FormatAttributeLetters(0), "");
    // 0x27 writes all four letters in the fixed order RASH; reading skips characters that are not
    // upper-case attribute letters, so "xHyR" gives the same mask as Hidden | ReadOnly.
    EXPECT_EQ(FormatAttributeLetters(0x27), "RASH");
    EXPECT_EQ(FormatAttributeLetters(kAttributeHidden | kAttributeReadOnly), "RH");
    EXPECT_EQ(ParseAttributeLetters("RASH"), 0x27u);
    EXPECT_EQ(ParseAttributeLetters("xHyR"), kAttributeHidden | kAttributeReadOnly);
    EXPECT_EQ(ParseAttributeLetters("rash"), 0u);  // the stored form is upper case
}

TEST(FilterTypeWordsTest, WordsRoundTrip) {
    EXPECT_EQ(FormatTypeWords(0), "");
    EXPECT_EQ(FormatTypeWords(kTypeExcludeText | kTypeExcludeBinary), "Text;Binary");
    EXPECT_EQ(FormatTypeWords(7), "Text;Binary;Directory");
    EXPECT_EQ(ParseTypeWords("Text;Binary"), 3u);
    // With Binary as 2 (filetypeexclude=binary below) and Text | Binary as 3, Text is 1 and
    // Directory 4; reading ignores case, empty words and unknown words such as "other" and "t", so
    // this gives 2 + 4 = 6.
    EXPECT_EQ(ParseTypeWords("binary;;DIRECTORY;other;t"), 6u);
    EXPECT_EQ(ParseTypeWords(""), 0u);
}

TEST(FilterSizeTextTest, DecimalOrNothing) {
    EXPECT_EQ(FormatFilterSize(0), "");
    // 5 << 32 is 21474836480, past 32 bits; a sign or a trailing letter makes the whole text read
    // as 0.
    EXPECT_EQ(FormatFilterSize(5ULL << 32), "21474836480");
    EXPECT_EQ(ParseFilterSize("21474836480"), 5ULL << 32);
    EXPECT_EQ(ParseFilterSize(""), 0u);
    EXPECT_EQ(ParseFilterSize("-5"), 0u);
    EXPECT_EQ(ParseFilterSize("12x"), 0u);
}

CFileFiltersEx Defaults() {
    CFileFiltersEx filters;
    filters.SetDefaults();
    return filters;
}

TEST(CommandLineFilterTest, ItemsSetTheirFields) {
    struct Case {
        const char* value;
        void (*expect)(CFileFiltersEx&);
    };
    // Keys without a side letter set the file and folder masks alike, f- keys only the file filter
    // and d- keys only the folder filter; surrounding quotes are dropped. Dates or sizes that do
    // not parse, unknown or upper-case keys, items without '=' and empty items leave the defaults.
    const Case cases[] = {
        {"ni=*.c", [](CFileFiltersEx& f) { f.file.include = f.folder.include = "*.c"; }},
        {"nameexclude=\"*.obj\"",
         [](CFileFiltersEx& f) { f.file.exclude = f.folder.exclude = "*.obj"; }},
        {"fni=*.h|dne=bin",
         [](CFileFiltersEx& f) {
             f.file.include = "*.h";
             f.folder.exclude = "bin";
         }},
        {"tf=12-31-2006|ftt=1-31-2007",
         [](CFileFiltersEx& f) {
             f.file.timeFrom = LocalMidnight(2006, 12, 31);
             f.file.timeTo = LocalMidnight(2007, 1, 31);
         }},
        {"tf=0-1-2006|tt=12-31", [](CFileFiltersEx&) {}},
        {"si=1024|fsa=21474836480",
         [](CFileFiltersEx& f) {
             f.file.sizeMin = 1024;
             f.file.sizeMax = 5ULL << 32;
         }},
        {"si=|sa=-3|sizemax=x", [](CFileFiltersEx&) {}},
        // "ae" copies the whole file mask to the folders, earlier letters included.
        {"fae=s|ae=rh",
         [](CFileFiltersEx& f) { f.file.attributeExclude = f.folder.attributeExclude = 0x7; }},
        {"dae=ha|fae=R", [](CFileFiltersEx& f) { f.folder.attributeExclude = 0x22; }},
        {"te=t;B;;d;x", [](CFileFiltersEx& f) { f.file.typeExclude = 7; }},
        {"filetypeexclude=binary", [](CFileFiltersEx& f) { f.file.typeExclude = 2; }},
        {"unknown=1|ni|NI=*.c||", [](CFileFiltersEx&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CFileFiltersEx filters = Defaults();
        ApplyCommandLineFilterItems(filters, c.value);
        CFileFiltersEx expected = Defaults();
        c.expect(expected);
        EXPECT_TRUE(filters.Equals(expected));
        EXPECT_EQ(filters.file.include, expected.file.include);
        EXPECT_EQ(filters.folder.exclude, expected.folder.exclude);
    }
}

CFileFiltersEx EveryField() {
    CFileFiltersEx filters = Defaults();
    filters.file.include = "*.c;*.h";
    filters.file.exclude = "old*";
    filters.file.timeFrom = LocalMidnight(2006, 12, 31);
    filters.file.timeTo = LocalMidnight(2007, 1, 31);
    filters.file.sizeMin = 1;
    filters.file.sizeMax = 5ULL << 32;
    filters.file.attributeExclude = 0x27;
    filters.file.typeExclude = 3;
    filters.folder.include = "src*";
    filters.folder.exclude = "bin";
    filters.folder.attributeExclude = kAttributeHidden;
    return filters;
}

TEST(CommandLineFilterTest, WritesItemsInFixedOrder) {
    // Default filters, or "*.*" included on both sides, write no items.
    EXPECT_EQ(FormatCommandLineFilterItems(Defaults(), true), "");
    CFileFiltersEx starDotStar = Defaults();
    starDotStar.file.include = starDotStar.folder.include = "*.*";
    EXPECT_EQ(FormatCommandLineFilterItems(starDotStar, false), "");

    // File fields come before folder fields in a fixed order; only the abbreviated form shortens
    // type words to their first letter, and both forms write attribute letters in lower case.
    EXPECT_EQ(FormatCommandLineFilterItems(EveryField(), true),
              "fni=*.c;*.h|fne=old*|ftf=12-31-2006|ftt=01-31-2007|fsi=1|fsa=21474836480|"
              "fae=rash|fte=t;b|dni=src*|dne=bin|dae=h");
    EXPECT_EQ(FormatCommandLineFilterItems(EveryField(), false),
              "filenameinclude=*.c;*.h|filenameexclude=old*|filetimefrom=12-31-2006|"
              "filetimeto=01-31-2007|filesizemin=1|filesizemax=21474836480|"
              "fileattributesexclude=rash|filetypeexclude=text;binary|foldernameinclude=src*|"
              "foldernameexclude=bin|folderattributesexclude=h");
}

TEST(CommandLineFilterTest, WrittenItemsReadBack) {
    for (bool abbreviated : {true, false}) {
        CFileFiltersEx read = Defaults();
        ApplyCommandLineFilterItems(read, FormatCommandLineFilterItems(EveryField(), abbreviated));
        EXPECT_TRUE(read.Equals(EveryField())) << abbreviated;
    }
}

// The semicolon goes only between entries, never before the first.
TEST(ExcludeListTest, AppendsWithSeparator) {
    std::string list;
    AddToExcludeList(list, "a.o");
    EXPECT_EQ(list, "a.o");
    AddToExcludeList(list, "b.o");
    EXPECT_EQ(list, "a.o;b.o");
}

}  // namespace
}  // namespace vl
