#pragma once
// Language parsers: cut one line into coloured blocks and carry a multi-line state (an open block
// comment, a continued string) from one line into the next. One instance per language serves all
// buffers; parsers keep no state of their own.
//
//     const CSyntaxParser& cpp = factory.ParserForExtension("cpp");
//     SyntaxBlocks blocks;
//     uint32_t next = cpp.ParseLine(/*state=*/0, "int x; /* open", &blocks);  // next == 0x4

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

// Colour indexes of the syntax colour table.
enum SyntaxColour : int {
    kColourBackground = 2,
    kColourNormal = 3,
    kColourKeyword = 9,
    kColourFunction = 10,
    kColourComment = 11,
    kColourNumber = 12,
    kColourOperator = 13,
    kColourString = 14,
    kColourPreprocessor = 15,
    kColourKeyword2 = 18,
    kColourKeyword3 = 19,
};

// One coloured piece of a line; it lasts until the next block's start or the end of the line.
struct SyntaxBlock {
    int start = 0;  // byte offset in the line
    int colour = kColourNormal;
    int kind = 2;
};

using SyntaxBlocks = std::vector<SyntaxBlock>;

struct CSyntaxDefinition {
    int id = 0;
    std::string name;
    std::string extensions;  // comma-separated patterns without dots, e.g. "c,cc,cpp"
    std::string blockCommentOpen;
    std::string blockCommentClose;
    std::string lineComment;
    int charSet = -1;
};

// What the view tells the parser about drawing, so that wrapping needs no font of its own.
struct WrapMetrics {
    int tabSize = 4;
    int averageCharWidth = 1;
    // Drawn width of one character (all its bytes), in the unit of averageCharWidth. When empty,
    // every character is one average character wide.
    std::function<int(std::string_view character)> charWidth;
};

class CSyntaxParser : public CSyntaxDefinition {
public:
    virtual ~CSyntaxParser() = default;

    // Cuts `line` (without its line ending) into blocks appended to `blocks`, starting from the
    // state the previous line returned (0 for the first line); returns the state for the next
    // line. With no block array only the state is computed, and keywords are not looked up.
    virtual uint32_t ParseLine(uint32_t state, std::string_view line, SyntaxBlocks* blocks) const;
    // The same cut, used to find comment blocks (ignore-comments comparison).
    virtual uint32_t ParseComments(uint32_t state, std::string_view line,
                                   SyntaxBlocks* blocks) const;
    // Byte offsets at which the line breaks when wrapped at `width` character cells; returns
    // their number. With no array only the number is computed; a width below 1 never wraps.
    virtual int WrapLine(std::string_view line, int width, std::vector<int>* positions,
                         const WrapMetrics& metrics) const;
    // Whether the byte at `offset` continues a multi-byte character of the default code page.
    virtual bool IsTrailByte(std::string_view line, int offset) const;
    // Appends a block unless it starts before the previous one; returns its index or -1.
    static int AddBlock(int start, int colour, SyntaxBlocks* blocks);

protected:
    // Like AddBlock, but a block at the same start as the previous one replaces its colour, so
    // that a word classified after its first character leaves no empty block behind.
    static void PutBlock(int start, int colour, SyntaxBlocks* blocks);
};

// Colours nothing: state 0, no blocks. Stands for every language without a parser.
class CSyntaxParserPlain : public CSyntaxParser {
public:
    CSyntaxParserPlain();
};

}  // namespace vl
