/*
 * Tests the byte search of the hex editor. ParseSearchText turns typed text into a
 * HexSearchPattern: the bytes to find, a case flag, and possibly a warning or an error.
 * SearchBytes then looks for that pattern in a CHexEditContext, starting from an offset and going
 * forwards or backwards. Each test loads its bytes through Fixture, which first writes them to a
 * temporary file. The last argument of SearchBytes is a block size, varied here so that matches
 * cross block edges. Its callback is called as the search advances and can stop it by returning
 * false.
 */
#include "binary/HexSearch.h"

#include <gtest/gtest.h>

#include "HexTestSupport.h"
#include "binary/HexEditContext.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Blanks, dashes and colons between digits are skipped. A text with no hex digit, a lone '=' and
// an empty text all give the same error. "ABC" shows the pairing: A and B make 0xAB, and the
// leftover C becomes 0x0C.
TEST(HexSearchText, HexadecimalDigitsPairIntoBytesAndAnOddLastDigitStandsAlone) {
    EXPECT_EQ(ParseSearchText("ABC", HexCharSet::k8Bit).bytes, (std::vector<uint8_t>{0xAB, 0x0C}));
    EXPECT_EQ(ParseSearchText("de ad-BE:ef", HexCharSet::k8Bit).bytes,
              (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(ParseSearchText("xyz", HexCharSet::k8Bit).error, "There is no search text");
    EXPECT_EQ(ParseSearchText("=", HexCharSet::k8Bit).error, "There is no search text");
    EXPECT_EQ(ParseSearchText("", HexCharSet::k8Bit).error, "There is no search text");
}

// A leading '~' asks for text matched without regard to case, and '=' asks for exact text; without
// either prefix the text is read as hex digits.
TEST(HexSearchText, TextInEachCharacterSet) {
    const HexSearchPattern plain = ParseSearchText("~Ab", HexCharSet::k8Bit);
    EXPECT_EQ(plain.bytes, (std::vector<uint8_t>{'A', 'b'}));
    EXPECT_TRUE(plain.ignoreCase);

    // In the Unicode set each kept character becomes a 16-bit little-endian unit, so 'A' gives
    // 'A', 0. The four-byte UTF-8 sequence yields nothing, and the warning quotes only the
    // characters that were kept.
    const HexSearchPattern unicode = ParseSearchText("=A\xC3\xA9\xF0\x9F\x98\x80", HexCharSet::kUnicode);
    EXPECT_EQ(unicode.bytes, (std::vector<uint8_t>{'A', 0, 0xE9, 0}));
    EXPECT_EQ(unicode.warning, "Invalid Unicode search characters ignored\nsearching for \"A\xC3\xA9\"");

    // EBCDIC maps each kept character to one byte. '|' and '~' have no mapping here and are
    // dropped, which leaves four bytes.
    const HexSearchPattern ebcdic = ParseSearchText("=Az9|~[", HexCharSet::kEbcdic);
    EXPECT_EQ(ebcdic.bytes, (std::vector<uint8_t>{0xC1, 0xA9, 0xF9, 0x4A}));
    EXPECT_EQ(ebcdic.warning, "Invalid EBCDIC search characters ignored\nsearching for \"Az9[\"");
}

// Loads the given bytes into a fresh context through a file in its own temporary folder, which
// lives as long as the fixture does.
struct Fixture {
    explicit Fixture(const std::string& bytes) {
        EXPECT_TRUE(context.Load(vltest::WriteFile(dir / "data.bin", bytes)));
    }
    vltest::TempDir dir;
    CHexEditContext context;
};

// Block sizes from one byte up, so that matches straddle every block boundary.
class HexSearchBlocks : public testing::TestWithParam<int64_t> {};

// The text holds full matches at 2, 6 and 13, and a partial "ab" at 9 that must not count. Forward
// steps restart one past each hit, so overlapping matches stay findable. Backward steps restart
// one before each hit and prepend it, so both lists come out ascending and must agree for every
// block size.
TEST_P(HexSearchBlocks, FindsEveryMatchForwardsAndBackwards) {
    const std::string text = "xxabcxabcabxxabc";
    Fixture f(text);
    const HexSearchPattern pattern = ParseSearchText("=abc", HexCharSet::k8Bit);
    std::vector<int64_t> forward, backward;
    for (int64_t from = 0;;) {
        const HexSearchResult r = SearchBytes(f.context, pattern, from, true, {}, GetParam());
        if (r.position < 0) {
            EXPECT_EQ(r.message, "Search text not found (forward search)");
            break;
        }
        forward.push_back(r.position);
        from = r.position + 1;
    }
    // Starting at the length puts the whole file behind the backward search.
    for (int64_t from = f.context.GetLength();;) {
        const HexSearchResult r = SearchBytes(f.context, pattern, from, false, {}, GetParam());
        if (r.position < 0) {
            EXPECT_EQ(r.message, "Search text not found (backward search)");
            break;
        }
        backward.insert(backward.begin(), r.position);
        from = r.position - 1;
    }
    EXPECT_EQ(forward, (std::vector<int64_t>{2, 6, 13}));
    EXPECT_EQ(backward, forward);
}

// Block size 1 splits the three-byte pattern over three blocks; 32767 holds the whole 16-byte file
// in one block.
INSTANTIATE_TEST_SUITE_P(Sizes, HexSearchBlocks, testing::Values(1, 2, 3, 16, 32767));

// One search case: the file contents, the typed text and its character set, the direction, the
// expected position (-1 when nothing is found) and the expected message, which is empty on a
// match.
struct CaseCase {
    const char* name;
    std::string contents;
    const char* search;
    HexCharSet charSet;
    bool forward;
    int64_t expected;
    const char* notFound;
};

class HexSearchCases : public testing::TestWithParam<CaseCase> {};

TEST_P(HexSearchCases, MatchesOrSaysWhatWasSearched) {
    const CaseCase& c = GetParam();
    Fixture f(c.contents);
    // Backward cases start at the length so the whole file lies behind them. Block size 3 still
    // splits these short files into more than one block.
    const int64_t from = c.forward ? 0 : f.context.GetLength();
    const HexSearchResult r =
        SearchBytes(f.context, ParseSearchText(c.search, c.charSet), from, c.forward, {}, 3);
    EXPECT_EQ(r.position, c.expected);
    EXPECT_EQ(r.message, c.notFound);
}

// The not-found message names the options in force, such as case insensitivity, direction and
// character set. In EmptySequence neither character survives the EBCDIC mapping, so nothing is
// left to search for.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexSearchCases,
    testing::Values(
        CaseCase{"HexThreeDigits", "\x01\xAB\x0C\x02", "ABC", HexCharSet::k8Bit, true, 1, ""},
        CaseCase{"CaseSensitiveMisses", "Hello", "=hello", HexCharSet::k8Bit, true, -1,
                 "Search text not found (forward search)"},
        CaseCase{"CaseInsensitive", "xHeLLo", "~hello", HexCharSet::k8Bit, true, 1, ""},
        CaseCase{"CaseInsensitiveBackwardMisses", "abc", "~x", HexCharSet::k8Bit, false, -1,
                 "Search text not found (case insensitive backward search)"},
        CaseCase{"Unicode", std::string("xA\0b\0", 5), "=Ab", HexCharSet::kUnicode, true, 1, ""},
        CaseCase{"UnicodeInsensitive", std::string("xa\0B\0", 5), "~Ab", HexCharSet::kUnicode, false, 1, ""},
        CaseCase{"UnicodeMisses", "ab", "~x", HexCharSet::kUnicode, true, -1,
                 "Search text not found (case insensitive Unicode search)"},
        CaseCase{"Ebcdic", std::string("\x00\xC1\x82", 3), "=Ab", HexCharSet::kEbcdic, true, 1, ""},
        CaseCase{"EbcdicInsensitive", std::string("\x00\x81\xC2", 3), "~Ab", HexCharSet::kEbcdic, true, 1, ""},
        CaseCase{"EbcdicBackwardMisses", "xyz", "~q", HexCharSet::kEbcdic, false, -1,
                 "Search text not found (insensitive backward EBCDIC search)"},
        CaseCase{"EmptySequence", "abc", "=\x80\xFF", HexCharSet::kEbcdic, true, -1,
                 "Empty search sequence"},
        CaseCase{"LongerThanTheFile", "ab", "=abc", HexCharSet::k8Bit, true, -1,
                 "Search byte sequence is longer than the file"}),
    [](const testing::TestParamInfo<CaseCase>& info) { return info.param.name; });

// Inserting "XY" at 3 turns "abcdef" into "abcXYdef", so "cXYd" at 2 mixes original and inserted
// bytes. With block size 2 the match also spans blocks.
TEST(HexSearch, SearchesTheEditedContents) {
    Fixture f("abcdef");
    const std::string xy = "XY";
    f.context.ApplyChange(kHexInsert, 3, 2, Bytes(xy), 0, nullptr);
    EXPECT_EQ(SearchBytes(f.context, ParseSearchText("=cXYd", HexCharSet::k8Bit), 0, true, {}, 2)
                  .position,
              2);
}

// No block size is given here, so the search uses its default. The 3 MiB of 'a' before the needle
// gives 3072 KiB / 128 KiB = 24 callbacks before the match at 3 MiB.
TEST(HexSearch, YieldsAtBoundariesAndStopsWhenAsked) {
    Fixture f(std::string(3 * 1024 * 1024, 'a') + "needle");
    const HexSearchPattern pattern = ParseSearchText("=needle", HexCharSet::k8Bit);
    std::vector<int64_t> yields;
    const HexSearchResult found = SearchBytes(f.context, pattern, 0, true, [&](int64_t at) {
        yields.push_back(at);
        return true;
    });
    EXPECT_EQ(found.position, 3 * 1024 * 1024);
    // Every 128 KiB within the first 16 MiB.
    EXPECT_EQ(yields.size(), 24u);

    int asked = 0;
    // The callback returns true on its first two calls and false on the third. That ends the
    // search with position -1, the aborted flag set and its own message.
    const HexSearchResult aborted = SearchBytes(f.context, pattern, 0, true, [&](int64_t) {
        return ++asked < 3;
    });
    EXPECT_EQ(aborted.position, -1);
    EXPECT_TRUE(aborted.aborted);
    EXPECT_EQ(aborted.message, "Search aborted");

    yields.clear();
    // A backward search from offset 0 for "aaa" matches at once, before any boundary is reached.
    const HexSearchResult back = SearchBytes(
        f.context, ParseSearchText("=aaa", HexCharSet::k8Bit), 0, false, [&](int64_t at) {
            yields.push_back(at);
            return true;
        });
    EXPECT_EQ(back.position, 0);
    EXPECT_TRUE(yields.empty());  // the match is in the first block
}

}  // namespace
}  // namespace vl
