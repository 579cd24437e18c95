/*
 * Tests the text helpers through files, pipes and in-memory bytes: classifying a file as text or
 * binary, reading its encoding signature, naming and choosing line endings, matching code pages
 * and converting between encodings while counting lost characters. The parameterised suites share
 * one pattern: a case struct with a name, a PrintTo that prints only that name, and a generator
 * lambda that turns the name into the test's name.
 */
#include "text/TextFunctions.h"

#include "platform/CodePages.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <unistd.h>

namespace vl {
namespace {

using namespace std::string_literals;

struct KindCase {
    const char* name;
    std::string bytes;
    FileKind kind;
};

// Lets gtest print only the case name, instead of a dump of the struct's bytes, in failure
// messages.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class DetectFileKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(DetectFileKindTest, ClassifiesTheBytes) {
    vltest::TempDir dir;
    // Each case gets its own temporary folder, holding a single file with exactly the case's
    // bytes.
    std::string path = vltest::WriteFile(dir / "f", GetParam().bytes);
    EXPECT_EQ(DetectFileKind(path), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectFileKindTest,
    testing::Values(KindCase{"Empty", "", FileKind::Text},
                    KindCase{"PlainText", "a\r\nb\n", FileKind::Text},
                    // 16-bit text is full of zero bytes, but its signature says it is text.
                    KindCase{"Utf16WithSignature",
                             "\xFF\xFE"
                             "a\0b\0"s,
                             FileKind::Text},
                    KindCase{"Utf16BeWithSignature", "\xFE\xFF\0a"s, FileKind::Text},
                    KindCase{"Utf8SignatureThenNul", "\xEF\xBB\xBF\0"s, FileKind::Text},
                    KindCase{"NulAsLastByte", "abc\0"s, FileKind::Binary},
                    KindCase{"NulInSecondBlock", std::string(4096, 'x') + "\0"s, FileKind::Binary},
                    KindCase{"NulJustPastAFullBlock", std::string(8192, 'x') + "\0"s,
                             FileKind::Binary},
                    KindCase{"UnmarkedUtf16", "a\0b\0"s, FileKind::Binary}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectFileKind, MissingOrUnreadablePathsAreUnknown) {
    vltest::TempDir dir;
    EXPECT_EQ(DetectFileKind(""), FileKind::Unknown);
    EXPECT_EQ(DetectFileKind(dir / "missing"), FileKind::Unknown);
    // The empty path, a missing file and a directory all come out as Unknown rather than Text or
    // Binary.
    EXPECT_EQ(DetectFileKind(dir.path().string()), FileKind::Unknown);
}

// A file given as /dev/fd/N can be read only once: classifying it must not take its bytes.
TEST(DetectFileKind, PipesCountAsTextAndKeepTheirBytes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The four bytes are a UTF-16 little-endian signature followed by 'a', which for a regular
    // file would be sniffed as UTF-16.
    ASSERT_EQ(write(fds[1],
                    "\xFF\xFE"
                    "a\0",
                    4),
              4);
    // Closing the write end means the read further down sees the end of the pipe after these bytes
    // instead of waiting for more.
    close(fds[1]);
    const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
    EXPECT_EQ(DetectFileKind(path), FileKind::Text);
    // For a pipe the signature is not read, so the kind stays CodePage.
    EXPECT_EQ(SniffEncoding(path).kind, EncodingKind::CodePage);
    char bytes[8];
    // All four bytes are still in the pipe, so neither call consumed any input.
    EXPECT_EQ(read(fds[0], bytes, sizeof bytes), 4);
    close(fds[0]);
}

TEST(LineEndings, TextAndNames) {
    EXPECT_EQ(LineEndingText(LineEndingStyle::Crlf), "\r\n");
    EXPECT_EQ(LineEndingText(LineEndingStyle::Lf), "\n");
    EXPECT_EQ(LineEndingText(LineEndingStyle::Cr), "\r");
    // Unspecified and any out-of-range value both fall back to CRLF.
    EXPECT_EQ(LineEndingText(LineEndingStyle::Unspecified), "\r\n");
    EXPECT_EQ(LineEndingText(static_cast<LineEndingStyle>(7)), "\r\n");
    EXPECT_EQ(LineEndingName("\r\n"), "CRLF");
    EXPECT_EQ(LineEndingName("\n"), "LF");
    EXPECT_EQ(LineEndingName("\r"), "CR");
    // An unknown ending is named "?", while an empty ending gets an empty name.
    EXPECT_EQ(LineEndingName("\n\r"), "?");
    EXPECT_EQ(LineEndingName(""), "");
}

struct StyleCase {
    const char* name;
    int64_t cr, lf, crlf;
    LineEndingStyle style;
    bool mixed;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEndingStyleDecision : public testing::TestWithParam<StyleCase> {};

TEST_P(LineEndingStyleDecision, FollowsTheMajorityWithTiesToCrlfThenLf) {
    const StyleCase& c = GetParam();
    // Only the three ending counters are set; the decision reads nothing else.
    TextStatistics s;
    s.crCount = c.cr;
    s.lfCount = c.lf;
    s.crlfCount = c.crlf;
    EXPECT_EQ(DecideLineEndingStyle(s), c.style);
    EXPECT_EQ(HasMixedLineEndings(s), c.mixed);
}

using S = LineEndingStyle;
// The majority wins, and ties go to CRLF, then LF, then CR. With no endings at all the style is
// Crlf. The mix flag is set whenever more than one of the counters is nonzero.
INSTANTIATE_TEST_SUITE_P(Cases, LineEndingStyleDecision,
                         testing::Values(StyleCase{"NoEndings", 0, 0, 0, S::Crlf, false},
                                         StyleCase{"OnlyCr", 3, 0, 0, S::Cr, false},
                                         StyleCase{"OnlyLf", 0, 2, 0, S::Lf, false},
                                         StyleCase{"LfMajority", 0, 2, 1, S::Lf, true},
                                         StyleCase{"CrlfTiesLf", 0, 1, 1, S::Crlf, true},
                                         StyleCase{"LfTiesCr", 1, 1, 0, S::Lf, true},
                                         StyleCase{"CrTiesCrlf", 1, 0, 1, S::Crlf, true},
                                         StyleCase{"AllTied", 2, 2, 2, S::Crlf, true},
                                         StyleCase{"CrMajority", 3, 2, 2, S::Cr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal numbers and listed aliases match. Two values that are each aliases, such as 1 and 0, do
// not match each other.
TEST(CodePagesEquivalent, AliasesMeetTheirCodePages) {
    EXPECT_TRUE(CodePagesEquivalent(0, 65001));
    EXPECT_TRUE(CodePagesEquivalent(3, 0));
    EXPECT_TRUE(CodePagesEquivalent(1, 437));
    EXPECT_TRUE(CodePagesEquivalent(1252, 1252));
    EXPECT_FALSE(CodePagesEquivalent(1, 0));
    EXPECT_FALSE(CodePagesEquivalent(1252, 28591));
}

struct ConvertCase {
    const char* name;
    EncodingKind sourceKind;
    int sourceCodePage;
    std::string in;
    EncodingKind targetKind;
    int targetCodePage;
    std::string out;
    size_t losses;
};

void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.name;
}

class ConvertTextCase : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTextCase, ConvertsAndCountsLosses) {
    const ConvertCase& c = GetParam();
    // out starts non-empty to show that it is replaced rather than appended to. losses counts the
    // characters that came out as "?".
    std::string out = "stale";
    size_t losses = 0;
    ASSERT_TRUE(ConvertText(c.sourceKind, c.sourceCodePage, c.in.data(), c.in.size(), c.targetKind,
                            c.targetCodePage, out, &losses));
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(losses, c.losses);
}

using K = EncodingKind;
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertTextCase,
    testing::Values(
        ConvertCase{"SameUnicodeKindCopied", K::Uni16Le, 0, "a\0\x00\xD8"s, K::Uni16Le, 0,
                    "a\0\x00\xD8"s, 0},
        ConvertCase{"EquivalentCodePagesCopied", K::CodePage, 0, "a\xFF", K::CodePage, 65001,
                    "a\xFF", 0},
        ConvertCase{"ByteOrderSwapped", K::Uni16Le, 0, "a\0\x3D\xD8"s, K::Uni16Be, 0,
                    "\0a\xD8\x3D"s, 0},
        ConvertCase{"Utf16ToCodePage", K::Uni16Le, 0, "\xE9\0\x42\x30"s, K::CodePage, 1252, "\xE9?",
                    1},
        ConvertCase{"CodePageToUtf16", K::CodePage, 1252, "\xE9\x80", K::Uni16Le, 0,
                    "\xE9\0\xAC\x20"s, 0},
        ConvertCase{"CodePageToCodePage", K::CodePage, 1252, "\xE9", K::CodePage, 437, "\x82", 0},
        ConvertCase{"CodePageToUtf8", K::CodePage, 1252, "\xE9", K::Utf8, 0, "\xC3\xA9", 0},
        ConvertCase{"Utf8ToUtf16WithPair", K::Utf8, 0, "\xF0\x9F\x98\x80", K::Uni16Le, 0,
                    "\x3D\xD8\x00\xDE"s, 0},
        ConvertCase{"Utf16BeToUtf8", K::Uni16Be, 0, "\xD8\x3D\xDE\x00\0a"s, K::Utf8, 0,
                    "\xF0\x9F\x98\x80"
                    "a",
                    0},
        ConvertCase{"DefaultToUtf8KeepsValidText", K::CodePage, 0, "\xC3\xA9", K::Utf8, 0,
                    "\xC3\xA9", 0},
        ConvertCase{"DefaultToUtf8ReplacesBadBytes", K::CodePage, 0,
                    "a\xFF"
                    "b",
                    K::Utf8, 0, "a?b", 1},
        ConvertCase{"NeverLoadedTargetGoesThroughUnicode", K::CodePage, 0, "a\xFF", K::None, 1252,
                    "a?", 1},
        ConvertCase{"OddUtf16Byte", K::Uni16Le, 0, "a\0b"s, K::Utf8, 0, "a?", 1},
        ConvertCase{"Empty", K::CodePage, 1252, "", K::Uni16Be, 0, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertText, RefusesWhatCannotBeConverted) {
    std::string out = "stale";
    // An unknown source code page fails and leaves the output empty, not "stale".
    EXPECT_FALSE(ConvertText(K::CodePage, 12345, "abc", 3, K::Utf8, 0, out));
    EXPECT_EQ(out, "");
    // An out-of-range target kind is refused as well.
    EXPECT_FALSE(ConvertText(K::Utf8, 0, "abc", 3, static_cast<K>(9), 0, out));
}

TEST(SniffEncoding, ReadsOnlyTheSignature) {
    vltest::TempDir dir;
    const struct {
        std::string bytes;
        EncodingKind kind;
    } cases[] = {{"\xFF\xFE", K::Uni16Le},   {"\xFE\xFF\0a"s, K::Uni16Be},
                 {"\xEF\xBB\xBFx", K::Utf8}, {"\xEF\xBB", K::CodePage},
                 {"plain", K::CodePage},     {"", K::CodePage}};
    for (const auto& c : cases) {
        const SniffedEncoding sniffed = SniffEncoding(vltest::WriteFile(dir / "f", c.bytes));
        EXPECT_EQ(sniffed.kind, c.kind) << c.bytes;
        // Every readable file gets the default code page here, whatever its signature.
        EXPECT_EQ(sniffed.codePage, DefaultCodePage());
    }
    // A missing file still gets CodePage, but with code page 65001 instead of the default.
    EXPECT_EQ(SniffEncoding(dir / "missing").kind, K::CodePage);
    EXPECT_EQ(SniffEncoding(dir / "missing").codePage, 65001);
}

}  // namespace
}  // namespace vl
