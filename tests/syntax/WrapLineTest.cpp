#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SyntaxTestPaint.h"
#include "platform/CodePages.h"
#include "syntax/SyntaxParser.h"
#include "syntax/SyntaxParserCpp.h"
#include "syntax/SyntaxParserFactory.h"

namespace {

std::vector<int> Wrap(std::string_view line, int width, const vl::WrapMetrics& metrics = {}) {
    const vl::CSyntaxParserPlain parser;
    std::vector<int> positions;
    const int count = parser.WrapLine(line, width, &positions, metrics);
    EXPECT_EQ(count, static_cast<int>(positions.size()));
    EXPECT_EQ(parser.WrapLine(line, width, nullptr, metrics), count);
    return positions;
}

TEST(WrapLineTest, BreaksAfterLastBlankOrInsideLongWords) {
    EXPECT_EQ(Wrap("aaaa bbbb cccc", 10), (std::vector<int>{10}));
    EXPECT_EQ(Wrap("aaaa bbbb cccc", 7), (std::vector<int>{5, 10}));
    EXPECT_EQ(Wrap("abcdefghij", 4), (std::vector<int>{4, 8}));
    EXPECT_EQ(Wrap("short", 80), (std::vector<int>{}));
    EXPECT_EQ(Wrap("", 3), (std::vector<int>{}));
    EXPECT_EQ(Wrap("no wrap at all", 0), (std::vector<int>{}));
}

TEST(WrapLineTest, TabAdvancesToNextStop) {
    vl::WrapMetrics metrics;
    metrics.tabSize = 4;
    EXPECT_EQ(Wrap("\tab", 5, metrics), (std::vector<int>{1}));
    EXPECT_EQ(Wrap("a\tb", 5, metrics), (std::vector<int>{}));
}

TEST(WrapLineTest, MultiByteCharactersUseTheViewsWidth) {
    vl::WrapMetrics metrics;
    metrics.averageCharWidth = 8;
    metrics.charWidth = [](std::string_view ch) { return ch.size() > 2 ? 16 : 8; };
    // Three ideographs of two cells each; a row may break after any of them.
    EXPECT_EQ(Wrap("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 4, metrics), (std::vector<int>{6}));
    // A two-byte letter is one cell and never split from its trail byte.
    EXPECT_EQ(Wrap("ab\xC3\xA9"
                   "cd",
                   3, metrics),
              (std::vector<int>{4}));
}

}  // namespace

namespace {

// Sets the default code page for one test and puts the locale's back afterwards.
class CodePageScope {
public:
    explicit CodePageScope(int codePage) { vl::SetDefaultCodePage(codePage); }
    ~CodePageScope() { vl::SetDefaultCodePage(0); }
};

TEST(TrailByteTest, FollowsTheDefaultCodePage) {
    const vl::CSyntaxParserPlain parser;
    const std::string utf8 = "a\xC3\xA9";
    EXPECT_FALSE(parser.IsTrailByte(utf8, 1));
    EXPECT_TRUE(parser.IsTrailByte(utf8, 2));
    EXPECT_FALSE(parser.IsTrailByte(utf8, 3));

    if (!vl::IsValidCodePage(932)) GTEST_SKIP() << "no Shift-JIS conversion on this system";
    const CodePageScope scope(932);
    // A katakana whose second byte is the backslash byte, then a real backslash.
    const std::string sjis = "\x83\x5C\x5C";
    EXPECT_TRUE(parser.IsTrailByte(sjis, 1));
    EXPECT_FALSE(parser.IsTrailByte(sjis, 2));
    const vl::CSyntaxParserCpp cpp;
    EXPECT_EQ(cpp.ParseLine(0, "#define X \x83\x5C", nullptr), 0u);
    EXPECT_EQ(cpp.ParseLine(0, "#define X \x83\x5C\x5C", nullptr), 0x2u);
    EXPECT_EQ(Wrap("\x83\x5C\x83\x5C", 1), (std::vector<int>{2}));
}

// In Shift-JIS the second byte of many characters is the byte of "\\" or "|": it must neither
// escape the closing quote nor close a comment.
TEST(TrailByteTest, SecondBytesAreNeitherEscapesNorDelimiters) {
    if (!vl::IsValidCodePage(932)) GTEST_SKIP() << "no Shift-JIS conversion on this system";
    const CodePageScope scope(932);
    const vl::CSyntaxParserFactory& parsers = vl::SharedSyntaxParsers();
    const struct {
        const char* extension;
        const char* line;
        const char* colours;
        uint32_t next;
    } cases[] = {
        {"cpp", "s = \"\x83\x5C\"; // c", ".ooossssoocccc", 0},
        {"cpp", "#define S \"\x83\x5C\" // c", "pppppppppppppppcccc", 0},
        {"py", "s = '\x83\x5C' # c", ".ooossssoccc", 0},
        {"tex", "\x95\x5C% c", "..ccc", 0},
        {"lsp", ";| \x83\x7C; x", "cccccccc", 0x4},
    };
    for (const auto& c : cases) {
        const vl::CSyntaxParser& parser = parsers.ParserForExtension(c.extension);
        uint32_t next = 0;
        EXPECT_EQ(vltest::Paint(parser, 0, c.line, &next), c.colours) << c.line;
        EXPECT_EQ(next, c.next) << c.line;
        EXPECT_EQ(parser.ParseLine(0, c.line, nullptr), c.next) << c.line;
    }
    // The comment cut of a line whose string ends in such a character.
    vl::SyntaxBlocks blocks{{0, vl::kColourNormal, 2}};
    parsers.ParserForExtension("cpp").ParseComments(0, "s = \"\x83\x5C\"; // c", &blocks);
    EXPECT_EQ(blocks.back().colour, vl::kColourComment);
    EXPECT_EQ(blocks.back().start, 10);
}

TEST(TrailByteTest, SingleByteCodePageHasNoTrailBytes) {
    if (!vl::IsValidCodePage(1252)) GTEST_SKIP() << "no Windows-1252 conversion on this system";
    const CodePageScope scope(1252);
    const vl::CSyntaxParserPlain parser;
    EXPECT_FALSE(parser.IsTrailByte("a\xC3\xA9", 2));
    EXPECT_EQ(Wrap("\xC3\xA9\xC3", 2), (std::vector<int>{2}));
}

}  // namespace
