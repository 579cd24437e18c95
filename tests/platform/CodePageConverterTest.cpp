/*
 * Tests the code page conversions between byte strings and UTF-16. Round-trip cases convert both
 * ways and must give the same text back with no losses. Loss cases check that each spot that
 * cannot be converted becomes one "?" and counts once in losses. Other tests cover chained
 * conversion, stateful encodings that must end in their initial state, appending single
 * characters, refusing unknown code pages, and telling which code pages map one byte to one
 * character.
 */
#include "platform/CodePageConverter.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vl {
namespace {

using namespace std::string_literals;

// The bytes and units fields hold the same text in the code page and in UTF-16.
struct RoundTrip {
    const char* name;
    int codePage;
    std::string bytes;
    std::u16string units;
};

// Test parameter names come from the name field.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class CodePageRoundTrip : public testing::TestWithParam<RoundTrip> {};

// The same losses counter serves both calls. The later ConvertCodePage test shows that the counter
// adds up across calls, so 0 at the end means neither direction lost anything.
TEST_P(CodePageRoundTrip, ConvertsBothWaysWithoutLoss) {
    const RoundTrip& c = GetParam();
    std::u16string units;
    size_t losses = 0;
    ASSERT_TRUE(CodePageToUtf16(c.codePage, c.bytes, units, &losses));
    EXPECT_EQ(units, c.units);
    std::string bytes;
    ASSERT_TRUE(Utf16ToCodePage(c.codePage, c.units, bytes, &losses));
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(losses, 0u);
}

// Literals with the s suffix build std::string from the whole literal, so embedded NUL bytes are
// kept instead of ending the string. The name lambda reuses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageRoundTrip,
    testing::Values(RoundTrip{"Utf8", 65001, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                              u"a\u00E9\u20AC\U0001F600"},
                    RoundTrip{"Utf16Le", 1200, "a\0\x3D\xD8\x00\xDE"s, u"a\U0001F600"},
                    RoundTrip{"Utf16Be", 1201, "\0a\xD8\x3D\xDE\x00"s, u"a\U0001F600"},
                    RoundTrip{"Cp1252", 1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
                    RoundTrip{"Cp437", 437, "\x82\xDB\x9B", u"\u00E9\u2588\u00A2"},
                    RoundTrip{"ShiftJis", 932, "a\x82\xA0\xB1", u"a\u3042\uFF71"},
                    RoundTrip{"Koi8R", 20866, "\xC1", u"\u0430"},
                    RoundTrip{"Empty", 1252, "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// decode chooses the direction: true reads bytes and compares wantUnits, false writes units and
// compares wantBytes. The fields for the other direction stay empty and are not used.
struct LossCase {
    const char* name;
    int codePage;
    std::string bytes;     // for decoding cases
    std::u16string units;  // for encoding cases
    bool decode;
    std::u16string wantUnits;
    std::string wantBytes;
    size_t losses;
};

void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class CodePageLoss : public testing::TestWithParam<LossCase> {};

// Every bad spot becomes one "?" and counts once; the text around it still converts.
TEST_P(CodePageLoss, ReplacesEachBadSpotAndGoesOn) {
    const LossCase& c = GetParam();
    size_t losses = 0;
    if (c.decode) {
        std::u16string units;
        ASSERT_TRUE(CodePageToUtf16(c.codePage, c.bytes, units, &losses));
        EXPECT_EQ(units, c.wantUnits);
    } else {
        std::string bytes;
        ASSERT_TRUE(Utf16ToCodePage(c.codePage, c.units, bytes, &losses));
        EXPECT_EQ(bytes, c.wantBytes);
    }
    EXPECT_EQ(losses, c.losses);
}

// Some byte literals are split into adjacent pieces because a hex escape takes every hex digit
// that follows it. Without the split, a following letter such as a or b would become part of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageLoss,
    testing::Values(
        LossCase{"Utf8BadBytesInTheMiddle", 65001,
                 "a\xFF\x80"
                 "b\xC3\xA9",
                 u"", true, u"a??b\u00E9", "", 2},
        // A lead byte whose sequence breaks off is one bad spot, whatever follows it.
        LossCase{"Utf8BrokenSequence", 65001,
                 "a\xE2\x82"
                 "b",
                 u"", true, u"a?b", "", 1},
        LossCase{"Utf8CutOffAtEnd", 65001, "ab\xF0\x9F\x98", u"", true, u"ab?", "", 1},
        LossCase{"Utf8Overlong", 65001,
                 "\xC0\xAF"
                 "a",
                 u"", true, u"??a", "", 2},
        LossCase{"Utf8EncodedSurrogate", 65001, "\xED\xA0\x80", u"", true, u"???", "", 3},
        LossCase{"ShiftJisBadTrailByte", 932, "a\x82 b\x82\xA0", u"", true, u"a? b\u3042", "", 1},
        LossCase{"ShiftJisCutOffAtEnd", 932, "a\x82", u"", true, u"a?", "", 1},
        LossCase{"Cp1252UndefinedByte", 1252,
                 "a\x81"
                 "b",
                 u"", true, u"a?b", "", 1},
        LossCase{"Cp1252LacksCharacters", 1252, "", u"a\u20AC\u3042b\u0416", false, u"", "a\x80?b?",
                 2},
        // A surrogate pair is one character, so one "?".
        LossCase{"Cp1252LacksAstralCharacter", 1252, "", u"a\U0001F600b", false, u"", "a?b", 1},
        LossCase{"Utf8LoneSurrogate", 65001, "",
                 u"a\xD800"
                 "b\xDC00",
                 false, u"", "a?b?", 2},
        LossCase{"Cp437LacksEuro", 437, "", u"\u20AC\u00E9", false, u"", "?\x82", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ConvertCodePage goes from the first code page through UTF-16 into the second. losses keeps
// growing across the calls: 1 after the second conversion, 2 after the undefined byte, and still 2
// after the last two conversions, which lose nothing.
TEST(CodePageConverter, ConvertsBetweenCodePagesThroughUnicode) {
    std::string out;
    size_t losses = 0;
    ASSERT_TRUE(ConvertCodePage(1252, "caf\xE9\x80", 65001, out, &losses));
    EXPECT_EQ(out, "caf\xC3\xA9\xE2\x82\xAC");
    ASSERT_TRUE(ConvertCodePage(65001, "\xC3\xA9\xE3\x81\x82", 437, out, &losses));
    EXPECT_EQ(out, "\x82?");
    EXPECT_EQ(losses, 1u);
    // Single-byte code pages: a byte the code page does not define is a loss; EBCDIC has its
    // own letters.
    ASSERT_TRUE(ConvertCodePage(1252,
                                "a\x81"
                                "b",
                                65001, out, &losses));
    EXPECT_EQ(out, "a?b");
    EXPECT_EQ(losses, 2u);
    ASSERT_TRUE(ConvertCodePage(500, "\xC1\x81", 65001, out, &losses));
    EXPECT_EQ(out, "Aa");
    ASSERT_TRUE(ConvertCodePage(932, "\x82\xA0\xB1", 65001, out, &losses));
    EXPECT_EQ(out, "\xE3\x81\x82\xEF\xBD\xB1");
    EXPECT_EQ(losses, 2u);
}

// The encoded text must end in the encoding's initial state, so decoding it on its own gives back
// the original three characters.
TEST(CodePageConverter, ShiftingEncodingReturnsToItsInitialState) {
    std::string out;
    ASSERT_TRUE(Utf16ToCodePage(50220, u"a\u3042b", out));
    EXPECT_EQ(out, "a\x1B$B$\"\x1B(Bb");
    std::u16string units;
    ASSERT_TRUE(CodePageToUtf16(50220, out, units));
    EXPECT_EQ(units, u"a\u3042b");
}

// The characters are appended to the existing "x". The astral character cannot be written in 1252
// and the lone surrogate cannot be written in UTF-8, so each becomes a "?" and adds one loss, for
// 2 in all.
TEST(CodePageConverter, AppendsSingleCharacters) {
    std::string out = "x";
    size_t losses = 0;
    EXPECT_TRUE(AppendCharacter(65001, U'\U0001F600', out, &losses));
    EXPECT_TRUE(AppendCharacter(1252, U'\u00E9', out, &losses));
    EXPECT_TRUE(AppendCharacter(1252, U'\U0001F600', out, &losses));
    EXPECT_TRUE(AppendCharacter(65001, 0xDC00, out, &losses));
    EXPECT_EQ(out, "x\xF0\x9F\x98\x80\xE9??");
    EXPECT_EQ(losses, 2u);
}

// Both outputs start non-empty, so the checks after the failed calls show that a refused code page
// also clears the output.
TEST(CodePageConverter, RefusesUnknownCodePages) {
    std::u16string units = u"left";
    std::string bytes = "left";
    EXPECT_FALSE(CodePageToUtf16(12345, "abc", units));
    EXPECT_FALSE(Utf16ToCodePage(31, u"abc", bytes));
    EXPECT_TRUE(units.empty());
    EXPECT_TRUE(bytes.empty());
}

// Reading a line checks that it is written back as the same bytes only where a code page could
// give two byte sequences one character; single-byte code pages are spared that cost.
TEST(CodePageConverter, TellsOneByteOneCharacterCodePages) {
    const struct {
        int codePage;
        bool simple;
    } cases[] = {
        {1252, true}, {437, true},  {1251, true},   {28591, true},  {932, false},   {936, false},
        {949, false}, {950, false}, {20932, false}, {54936, false}, {50220, false}, {65000, false},
    };
    // Code pages not available on this system are skipped rather than failed. A negative number is
    // never reported as one byte per character.
    for (const auto& c : cases) {
        if (!IsValidCodePage(c.codePage)) continue;
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(CodePageIsOneByteOneCharacter(c.codePage), c.simple);
    }
    EXPECT_FALSE(CodePageIsOneByteOneCharacter(-5));
}

}  // namespace
}  // namespace vl
