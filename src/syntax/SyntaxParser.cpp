/*
 * Provides the base parser behaviour: the default ParseLine colours nothing and returns state 0,
 * alongside shared helpers for wrapping, multi-byte boundaries and block lists. Character lengths
 * follow the default code page. In UTF-8, a lead byte takes its continuation bytes; in a
 * double-byte code page, a lead byte takes one more byte. WrapLine measures characters with the
 * view's WrapMetrics and breaks after the last blank or East Asian character of a row, or else
 * before the character that overflows. AddBlock and PutBlock keep blocks in non-decreasing start
 * order.
 */
#include "syntax/SyntaxParser.h"

#include <algorithm>

#include "platform/CodePages.h"
#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

bool IsTrail(unsigned char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Bytes of the character that starts at i in `codePage` (the default code page, which callers
// read once per line rather than once per character).
size_t CharLength(int codePage, std::string_view line, size_t i) {
    const auto lead = static_cast<unsigned char>(line[i]);
    size_t end = i + 1;
    if (codePage == kUtf8CodePage) {
        // A lead byte of 0xC0 or more takes up to three continuation bytes, stopping early at the
        // end of the line. A stray continuation byte counts as one byte.
        if (lead >= 0xC0)
            while (end < line.size() && end - i < 4 &&
                   IsTrail(static_cast<unsigned char>(line[end])))
                ++end;
    } else if (syntax::IsDoubleByteLead(codePage, lead) && end < line.size()) {
        // A double-byte lead byte that is the last byte of the line counts as one byte.
        ++end;
    }
    return end - i;
}

// Decodes UTF-8 by sequence length: the bytes E3 81 82 give (3 << 12) | (1 << 6) | 2 = 0x3042,
// which falls inside the kana range below.
uint32_t CodePoint(std::string_view ch) {
    const auto b = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(ch[k]));
    };
    switch (ch.size()) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                   (b(3) & 0x3F);
        default:
            return b(0);
    }
}

// East Asian text has no spaces, so a row may also break after any ideograph or kana.
bool IsBreakAfter(std::string_view ch) {
    // A one-byte character allows a break only when it is a space or a tab.
    if (ch.size() == 1) return ch[0] == ' ' || ch[0] == '\t';
    const uint32_t cp = CodePoint(ch);
    return (cp >= 0x3000 && cp <= 0x30FF) ||  // ideographic punctuation, hiragana, katakana
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF65 && cp <= 0xFF9F) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace

uint32_t CSyntaxParser::ParseLine(uint32_t, std::string_view, SyntaxBlocks*) const {
    return 0;
}

uint32_t CSyntaxParser::ParseComments(uint32_t state, std::string_view line,
                                      SyntaxBlocks* blocks) const {
    return ParseLine(state, line, blocks);
}

int CSyntaxParser::WrapLine(std::string_view line, int width, std::vector<int>* positions,
                            const WrapMetrics& metrics) const {
    if (positions) positions->clear();
    // Positions are cleared first, so a width below 1 leaves an empty array and returns 0.
    if (width < 1) return 0;
    // Both the average width and the tab size are clamped to at least 1, which keeps the tab
    // divisions below defined.
    const long long average = std::max(1, metrics.averageCharWidth);
    const long long limit = width * average;
    const long long tab = std::max(1, metrics.tabSize);
    const int codePage = DefaultCodePage();
    int count = 0;
    size_t rowStart = 0;
    size_t opportunity = 0;  // just after the last blank or ideograph of the row; 0 for none
    long long used = 0;
    size_t i = 0;
    while (i < line.size()) {
        const size_t length = CharLength(codePage, line, i);
        const std::string_view ch = line.substr(i, length);
        long long w = average;
        if (ch[0] == '\t') {
            // A tab advances to the next tab stop. With average 8, tab 4 and used 20: cells = 27 /
            // 8 = 3, and w = (0 + 1) * 4 * 8 - 20 = 12, which brings the row to 32, four cells.
            const long long cells = (used + average - 1) / average;
            w = (cells / tab + 1) * tab * average - used;
        } else if (metrics.charWidth) {
            w = std::max(0, metrics.charWidth(ch));
        }
        // A break is made only when the row already holds a character, so a character wider than
        // the limit still gets a row of its own and the loop always advances.
        if (used + w > limit && i > rowStart) {
            // Breaks at the row's last opportunity, or else before the overflowing character. The
            // text after the break point is measured again for the new row.
            const size_t at = opportunity > rowStart ? opportunity : i;
            if (positions) positions->push_back(static_cast<int>(at));
            ++count;
            rowStart = i = at;
            used = 0;
            opportunity = 0;
            continue;
        }
        used += w;
        i += length;
        // The opportunity lies after the blank, so the blank ends its row instead of starting the
        // next one.
        if (IsBreakAfter(ch)) opportunity = i;
    }
    return count;
}

bool CSyntaxParser::IsTrailByte(std::string_view line, int offset) const {
    // Offset 0 and offsets outside the line are never trail bytes.
    if (offset <= 0 || offset >= static_cast<int>(line.size())) return false;
    const int codePage = DefaultCodePage();
    // In UTF-8, the byte alone tells whether it continues a character.
    if (codePage == kUtf8CodePage) return IsTrail(static_cast<unsigned char>(line[offset]));
    // A double-byte trail byte can look like any other byte, so only a walk from the start of
    // the line tells where the characters begin.
    size_t i = 0;
    const auto target = static_cast<size_t>(offset);
    while (i < target) {
        const size_t next = i + CharLength(codePage, line, i);
        // A character that starts before the offset and ends after it contains the offset, so the
        // byte there is a trail byte.
        if (next > target) return true;
        i = next;
    }
    return false;
}

int CSyntaxParser::AddBlock(int start, int colour, SyntaxBlocks* blocks) {
    if (!blocks) return -1;
    // A block that starts before the last one is refused; an equal start is appended.
    if (!blocks->empty() && start < blocks->back().start) return -1;
    blocks->push_back(SyntaxBlock{start, colour, 2});
    return static_cast<int>(blocks->size()) - 1;
}

void CSyntaxParser::PutBlock(int start, int colour, SyntaxBlocks* blocks) {
    if (!blocks) return;
    // Replacing the colour at an equal start keeps at most one block per start from this helper.
    if (!blocks->empty() && blocks->back().start == start)
        blocks->back().colour = colour;
    else
        AddBlock(start, colour, blocks);
}

CSyntaxParserPlain::CSyntaxParserPlain() {
    // The plain parser takes id 0 and uses ";" as its line comment.
    id = 0;
    name = "Plain";
    extensions = "txt,doc,diz";
    lineComment = ";";
}

}  // namespace vl
