/*
 * Tests the C/C++ parser one line at a time: each row gives the start state, the line, the
 * expected colour letters with one per byte, and the next state, and each row is checked again
 * without a block array. Further tests cover the pass that marks only comments, a block comment
 * spanning lines, and which blocks AddBlock accepts. The state bits seen in the rows are 0x1 for a
 * continued line comment, 0x2 a continued directive, 0x4 an open block comment and 0x8 a continued
 * string.
 */
#include "syntax/SyntaxParserCpp.h"

#include <gtest/gtest.h>

#include "SyntaxTestPaint.h"

namespace {

using vl::CSyntaxParserCpp;
using vltest::Paint;

struct LineCase {
    const char* name;
    uint32_t state;
    const char* line;
    const char* colours;
    uint32_t next;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class CppLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CppLineTest, ColoursAndNextState) {
    const LineCase& c = GetParam();
    const CSyntaxParserCpp parser;
    uint32_t next = 0;
    EXPECT_EQ(Paint(parser, c.state, c.line, &next), c.colours) << c.line;
    EXPECT_EQ(next, c.next);
    // Without a block array the state must come out the same.
    EXPECT_EQ(parser.ParseLine(c.state, c.line, nullptr), c.next);
}

const LineCase kLineCases[] = {
    {"KeywordsAndFunction", 0, "int main(void)", "kkkoffffokkkko", 0},
    {"SecondTable", 0, "DWORD n;", "ttttto.o", 0},
    {"Numbers", 0, "x = 0x1F + 12 - 1.5e+3;", ".ooonnnnooonnooonnnnnno", 0},
    {"NotNumbers", 0, "y = 0x + 1a;", ".ooo..ooo..o", 0},
    {"HexSignIsOperator", 0, "0x1e+1", "nnnnon", 0},
    {"FunctionAfterBlanks", 0, "foo  (1); bar = (2);", "fffooonooo...oooonoo", 0},
    {"EqualsBeforeParenthesis", 0, "a = (b);", ".oooo.oo", 0},
    {"KeywordBeatsFunction", 0, "if (x)", "kkoo.o", 0},
    {"EscapedQuoteInCharLiteral", 0, "c = '\\''; d",
     ".oooss"
     "ssoo.",
     0},
    {"EscapedBackslashEndsString", 0, "\"a\\\\\" b", "ssssso.", 0},
    {"OddBackslashRunEscapesQuote", 0, "\"\\\\\\\"\" x", "sssssso.", 0},
    {"SlashesInString", 0, "s = \"http://x\"; // c", ".ooossssssssssoocccc", 0},
    {"QuoteAfterWordIsNoLiteral", 0, "L'x", ".o.", 0},
    {"BlockCommentInside", 0, "/* a */ b", "ccccccco.", 0},
    {"OpenBlockComment", 0, "x; /* open", ".ooccccccc", 0x4},
    {"SlashStarSlashStaysOpen", 0, "/*/ x", "ccccc", 0x4},
    {"BlockCommentContinues", 0x4, "a */ b", "cccco.", 0},
    {"BlockCommentStillOpen", 0x4, "more text", "ccccccccc", 0x4},
    {"Preprocessor", 0, "#include <a.h> // x",
     "ppppppppppppppp"
     "cccc",
     0},
    {"IndentedPreprocessor", 0, "  #define X", "ooppppppppp", 0},
    {"HashAfterCode", 0, "x # y", ".ooo.", 0},
    {"DirectiveStringHidesSlashes", 0, "#define U \"a//b\"", "pppppppppppppppp", 0},
    {"DirectiveBlockComment", 0, "#if A /* c */ B",
     "pppppp"
     "ccccccc"
     "pp",
     0},
    {"DirectiveAfterComment", 0x4, "*/ #x", "ccopp", 0},
    {"PreprocessorContinued", 0, "#define X \\", "ppppppppppp", 0x2},
    {"ContinuationLine", 0x2, "  1 + 2", "ppppppp", 0},
    {"NoDirectiveInContinuedString", 0x8, "#x\"", "sss", 0},
    {"StringContinued", 0, "s = \"abc\\", ".ooosssss", 0x8},
    {"LineCommentContinued", 0, "// note \\", "ccccccccc", 0x1},
    {"LineCommentContinuation", 0x1, "still", "ccccc", 0},
    {"EmptyLineKeepsOnlyBlockComment", 0x4 | 0x2 | 0x8, "", "", 0x4},
    {"EmptyLineDropsString", 0x8, "", "", 0},
    {"MultiByteWord", 0, "\xC3\xA9t\xC3\xA9(1)", "fffffono", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CppLineTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The comment cut marks comments and nothing else of interest: 'c' for comment bytes.
std::string CommentMask(const vl::CSyntaxParser& parser, uint32_t state, std::string_view line,
                        uint32_t* next) {
    // The blocks start with one normal block at offset 0; ParseComments adds its comment blocks
    // after it.
    vl::SyntaxBlocks blocks{{0, vl::kColourNormal, 2}};
    *next = parser.ParseComments(state, line, &blocks);
    std::string painted = vltest::PaintBlocks(blocks, line.size());
    // Every colour other than comment becomes '.', so only comment positions are compared.
    for (char& ch : painted)
        ch = ch == 'c' ? 'c' : '.';
    return painted;
}

// Strings and character literals are stepped over, so "//" or a quote inside them opens nothing,
// and a continued string (0x8) hides "//" until its closing quote.
TEST(CppCommentsTest, FindsCommentsButStepsOverStrings) {
    const struct {
        uint32_t state;
        const char* line;
        const char* mask;
        uint32_t next;
    } cases[] = {
        {0, "s = \"http://a\";", "...............", 0},
        {0, "s = \"x\"; // y", ".........cccc", 0},
        {0, "c = '\"'; // q", ".........cccc", 0},
        {0, "a /* b */ c", "..ccccccc..", 0},
        {0, "a /* b", "..cccc", 0x4},
        {0x4, "x */ y", "cccc..", 0},
        {0, "#define URL \"http://x\"", "......................", 0},
        {0, "#define X 1 // one", "............cccccc", 0},
        {0, "\"open \\", ".......", 0x8},
        {0x8, "//x\" // y", ".....cccc", 0},
        {0x4 | 0x8, "", "", 0x4},
    };
    const CSyntaxParserCpp parser;
    for (const auto& c : cases) {
        uint32_t next = 0;
        EXPECT_EQ(CommentMask(parser, c.state, c.line, &next), c.mask) << c.line;
        EXPECT_EQ(next, c.next) << c.line;
    }
}

TEST(CppParserTest, CommentSpanningLines) {
    const CSyntaxParserCpp parser;
    // The comment runs from the end of the first line into the third, and the blank fourth line
    // carries nothing, so x on the last line is plain.
    EXPECT_EQ(vltest::PaintLines(parser, "int a; /* one\ntwo\nthree */ b;\n\nx"),
              "kkko.oocccccc\nccc\ncccccccco.o\n\n.");
}

TEST(SyntaxBlocksTest, AddBlockKeepsOrder) {
    vl::SyntaxBlocks blocks;
    // Without a block array AddBlock returns -1; an offset below the last block's is refused with
    // -1, while an equal offset is appended and returns its index, 1 here.
    EXPECT_EQ(vl::CSyntaxParser::AddBlock(0, vl::kColourNormal, nullptr), -1);
    EXPECT_EQ(vl::CSyntaxParser::AddBlock(2, vl::kColourComment, &blocks), 0);
    EXPECT_EQ(vl::CSyntaxParser::AddBlock(1, vl::kColourNormal, &blocks), -1);
    EXPECT_EQ(vl::CSyntaxParser::AddBlock(2, vl::kColourString, &blocks), 1);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].kind, 2);
}

}  // namespace
