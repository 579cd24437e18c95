/*
 * Sets up the INI parser, with ';' and '#' line comments, and colours "[section]" header lines as
 * preprocessor text.
 */
#include "syntax/SyntaxParsers.h"

namespace vl {

CSyntaxParserIni::CSyntaxParserIni() {
    id = 9;
    name = "INI";
    extensions = "ini,reg";
    lineComment = ";";
    m_rules.lineComments[0] = {";", CommentToken::kLineStart};
    m_rules.lineComments[1] = {"#", CommentToken::kLineStart};
    m_rules.escape = 0;
    m_rules.functions = false;
}

size_t CSyntaxParserIni::LineStart(uint32_t&, std::string_view line, size_t first,
                                   SyntaxBlocks* blocks) const {
    // Returns 0, leaving the line to the normal scan, unless it starts with '['.
    if (line[first] != '[') return 0;
    return ColourRest(line, first, kColourPreprocessor, blocks);  // [section]
}

}  // namespace vl
