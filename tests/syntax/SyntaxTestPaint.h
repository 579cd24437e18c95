#pragma once
// Renders the blocks of one parsed line as one letter per byte, so that a case table can show the
// expected colours right under the line:
//
//     "int f(x);"
//     "kkkofo.oo"
//
// Letters: '.' normal, 'k' keyword, 't' second keyword set, 'u' third set, 'f' function name,
// 'c' comment, 'n' number, 'o' operator or blank, 's' string, 'p' preprocessor.

#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/SyntaxParser.h"

namespace vltest {

inline char ColourLetter(int colour) {
    switch (colour) {
        case vl::kColourNormal:
            return '.';
        case vl::kColourKeyword:
            return 'k';
        case vl::kColourKeyword2:
            return 't';
        case vl::kColourKeyword3:
            return 'u';
        case vl::kColourFunction:
            return 'f';
        case vl::kColourComment:
            return 'c';
        case vl::kColourNumber:
            return 'n';
        case vl::kColourOperator:
            return 'o';
        case vl::kColourString:
            return 's';
        case vl::kColourPreprocessor:
            return 'p';
        default:
            return '?';
    }
}

// Blocks must be in increasing start order; bytes before the first block stay '-'.
inline std::string PaintBlocks(const vl::SyntaxBlocks& blocks, size_t length) {
    std::string out(length, '-');
    for (size_t b = 0; b < blocks.size(); ++b) {
        const size_t end =
            b + 1 < blocks.size() ? static_cast<size_t>(blocks[b + 1].start) : length;
        for (size_t i = static_cast<size_t>(blocks[b].start); i < end && i < length; ++i)
            out[i] = ColourLetter(blocks[b].colour);
    }
    return out;
}

inline std::string Paint(const vl::CSyntaxParser& parser, uint32_t state, std::string_view line,
                         uint32_t* next = nullptr) {
    vl::SyntaxBlocks blocks;
    const uint32_t result = parser.ParseLine(state, line, &blocks);
    if (next) *next = result;
    return PaintBlocks(blocks, line.size());
}

// Paints a whole text, line by line, each line starting in the state the previous one returned;
// the lines are joined by "\n" in the result.
inline std::string PaintLines(const vl::CSyntaxParser& parser, std::string_view text) {
    std::string out;
    uint32_t state = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out += Paint(parser, state, line, &state);
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace vltest
