#pragma once
// C and C++: block and line comments, strings and character literals with backslash escapes,
// preprocessor lines continued by a final backslash, numbers, function names, two keyword tables.

#include <cstdint>
#include <string_view>

#include "syntax/KeywordTable.h"
#include "syntax/SyntaxParser.h"

namespace vl {

class CSyntaxParserCpp : public CSyntaxParser {
public:
    // State bits carried from line to line.
    enum : uint32_t {
        kLineComment = 0x1,
        kPreprocessor = 0x2,
        kBlockComment = 0x4,
        kString = 0x8,
        kCharLiteral = 0x10,
    };

    CSyntaxParserCpp();

    uint32_t ParseLine(uint32_t state, std::string_view line, SyntaxBlocks* blocks) const override;
    // Finds only comments, but still steps over strings and character literals, so that a "//"
    // inside a string (a URL) is never taken for a comment.
    uint32_t ParseComments(uint32_t state, std::string_view line,
                           SyntaxBlocks* blocks) const override;

private:
    uint32_t Walk(uint32_t state, std::string_view line, SyntaxBlocks* blocks, bool full) const;
    int WordColour(std::string_view line, size_t start, size_t end) const;

    CKeywordTable m_keywords;
    CKeywordTable m_types;
};

}  // namespace vl
