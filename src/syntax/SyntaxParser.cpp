#include "syntax/SyntaxParser.h"

namespace vl {

uint32_t CSyntaxParser::ParseLine(uint32_t, std::string_view, SyntaxBlocks*) const { return 0; }

uint32_t CSyntaxParser::ParseComments(uint32_t state, std::string_view line,
                                      SyntaxBlocks* blocks) const {
    return ParseLine(state, line, blocks);
}

bool CSyntaxParser::IsTrailByte(std::string_view line, int offset) const {
    // UTF-8 continuation bytes. Non-UTF-8 default code pages are single-byte here.
    if (offset <= 0 || offset >= static_cast<int>(line.size())) return false;
    return (static_cast<unsigned char>(line[offset]) & 0xC0) == 0x80;
}

int CSyntaxParser::AddBlock(int start, int colour, SyntaxBlocks* blocks) {
    if (!blocks) return -1;
    if (!blocks->empty() && start < blocks->back().start) return -1;
    blocks->push_back(SyntaxBlock{start, colour, 2});
    return static_cast<int>(blocks->size()) - 1;
}

CSyntaxParserPlain::CSyntaxParserPlain() {
    id = 0;
    name = "Plain";
    extensions = "txt,doc,diz";
    lineComment = ";";
}

}  // namespace vl
