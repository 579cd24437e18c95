// Every parser, on lines made of the bytes that drive lexers (quotes, comment marks, brackets,
// backslashes, multi-byte characters), must keep its blocks in order and inside the line, and
// must compute the same next state whether or not it is asked for blocks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "syntax/SyntaxParserFactory.h"

namespace {

// Builds a reproducible set of lines: nine hand-picked short lines, followed by 3000 pseudo-random
// ones made of up to 23 tokens each drawn from the alphabet.
std::vector<std::string> TrickyLines() {
    const std::string alphabet[] = {
        "\"",    "'",   "`",     "/",  "*",  "#",  ";",      "|",        "-",
        "<",     ">",   "!",     "?",  "%",  "&",  "{",      "}",        "(",
        ")",     "[",   "]",     "\\", "$",  "@",  "=",      " ",        "\t",
        "a",     "Z",   "0",     "x",  "e",  "+",  ".",      "\xC3\xA9", "\xE6\x97\xA5",
        "<!--",  "-->", "<?php", "?>", "<%", "%>", "\"\"\"", "rem ",     "=cut",
        "[Code]"};
    std::vector<std::string> lines = {"", "\\", "\"", "/*", "*/", "<", "&", "&#;", "<!"};
    // A fixed seed makes every run test the same lines, so any failure can be reproduced.
    uint32_t seed = 12345;
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        // The length is taken before the seed advances, giving 0 to 23 tokens; the first random
        // line gets 12345 % 24 = 9 tokens.
        const int length = static_cast<int>(seed % 24);
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            line += alphabet[(seed >> 16) % std::size(alphabet)];
        }
        // Advancing once more after each line matters when the length was 0: without it the seed
        // would stay the same and every later line would also be empty.
        seed = seed * 1103515245u + 12345u;
        lines.push_back(line);
    }
    return lines;
}

TEST(SyntaxParserPropertiesTest, BlocksInOrderAndStatesAgree) {
    const vl::CSyntaxParserFactory& factory = vl::SharedSyntaxParsers();
    const std::vector<std::string> lines = TrickyLines();
    for (int id = 0; id < factory.ParserCount(); ++id) {
        const vl::CSyntaxParser& parser = *factory.ParserAt(id);
        // The state carries from line to line as in a document, so each parser also meets states
        // its own earlier lines produced; it is reset only when the next parser starts.
        uint32_t state = 0;
        for (const std::string& line : lines) {
            vl::SyntaxBlocks blocks;
            const uint32_t next = parser.ParseLine(state, line, &blocks);
            // Parsing without a block list must return the same next state, or colouring a line
            // would change what later lines see.
            ASSERT_EQ(parser.ParseLine(state, line, nullptr), next) << parser.name << ": " << line;
            for (size_t b = 0; b < blocks.size(); ++b) {
                ASSERT_GE(blocks[b].start, 0) << parser.name << ": " << line;
                // On an empty line any start is accepted, since there is no byte to index.
                ASSERT_TRUE(line.empty() || blocks[b].start < static_cast<int>(line.size()))
                    << parser.name << ": " << line;
                if (b > 0) {
                    ASSERT_GE(blocks[b].start, blocks[b - 1].start) << parser.name;
                }
            }
            // The comment cut is seeded with one normal block at 0; only its returned state is
            // compared, with and without a list.
            vl::SyntaxBlocks comments{{0, vl::kColourNormal, 2}};
            const uint32_t commentState = parser.ParseComments(state, line, &comments);
            ASSERT_EQ(parser.ParseComments(state, line, nullptr), commentState) << parser.name;
            state = next;
        }
    }
}

}  // namespace
