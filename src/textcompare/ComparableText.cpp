/*
 * Produces the text one comparison side gives the line difference engine. WriteComparableText
 * walks the real lines up to the last one, drops comment blocks if asked, trims whitespace, and
 * hands each piece and each separating feed to a sink. BuildComparableText collects the pieces
 * into a string. BuildComparableInput copies them into engine input allocated once from a size
 * bound. LineWithoutComments exposes the comment cutting for a single line.
 */
#include "textcompare/ComparableText.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "syntax/SyntaxParser.h"
#include "text/SyntaxEditContext.h"
#include "text/SyntaxTextLine.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

// Whitespace of the user's locale; bytes of multi-byte characters never are.
bool IsSpace(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The byte is passed to std::isspace as unsigned char, because a negative char value is not a
    // valid argument.
    return byte < 0x80 && std::isspace(byte);
}

std::string_view TrimSpace(std::string_view text, bool leading, bool trailing) {
    if (leading)
        while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    if (trailing)
        while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The line without the blocks its parser colours as comments.
std::string WithoutComments(CSyntaxEditContext& side, int index, std::string_view text) {
    if (text.empty() || !side.Parser()) return std::string(text);
    SyntaxBlocks blocks{SyntaxBlock{0, kColourNormal, 2}};
    const uint32_t state = index > 0 ? side.ParseStateOf(index - 1) : 0;
    side.ParseLineColours(state, index, &blocks);
    std::string kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].colour == kColourComment) continue;
        // Block starts are clamped to the text. For "a = 1; // c" with blocks at 0 (normal) and 7
        // (comment), the result keeps "a = 1; " and drops columns 7 to 11.
        const size_t start = std::min(static_cast<size_t>(blocks[i].start), text.size());
        const size_t end = i + 1 < blocks.size()
                               ? std::min(static_cast<size_t>(blocks[i + 1].start), text.size())
                               : text.size();
        if (end > start) kept.append(text.substr(start, end - start));
    }
    return kept;
}

}  // namespace

std::string LineWithoutComments(CSyntaxEditContext& side, int index) {
    const CSyntaxTextLine* line = side.LineRecord(index);
    return line ? WithoutComments(side, index, line->Text()) : std::string();
}

namespace {

// Hands each piece of the comparable text to `append`, in order.
template <class Append>
void WriteComparableText(CSyntaxEditContext& side, uint32_t methods, Append append) {
    const bool comments = (methods & kTextIgnoreComments) != 0;
    const bool leading = (methods & kTextIgnoreLeadingSpace) != 0;
    const bool trailing = (methods & kTextIgnoreTrailingSpace) != 0;
    // Trailing ghost lines are found first, so the feed stops after the last real line even when
    // ghost rows follow it.
    int last = side.LineCount() - 1;
    while (last >= 0 && (side.LineRecord(last)->Flags() & kLineGhost)) --last;

    for (int i = 0; i <= last; ++i) {
        const CSyntaxTextLine& line = *side.LineRecord(i);
        if (line.Flags() & kLineGhost) continue;
        std::string cut;
        std::string_view piece = line.Text();
        if (comments) {
            cut = WithoutComments(side, i, piece);
            piece = cut;
        }
        append(TrimSpace(piece, leading, trailing));
        // A feed goes only between lines: real lines "a" and "b" give "a\nb".
        if (i < last) append(std::string_view("\n"));
    }
}

}  // namespace

std::string BuildComparableText(CSyntaxEditContext& side, uint32_t methods) {
    std::string text;
    WriteComparableText(side, methods, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

CTextCompareInput BuildComparableInput(CSyntaxEditContext& side, uint32_t methods) {
    // Written straight into the engine's input: no line grows, so the lines and a feed after
    // each bound the size, and the memory beyond what is written is never touched.
    size_t bound = 0;
    // The bound counts every line, ghosts included, as its length plus one. Trimming and cutting
    // only shrink lines, so for "ab" and "cde" the bound is 7 and the written text "ab\ncde" is 6.
    for (int i = 0; i < side.LineCount(); ++i)
        bound += static_cast<size_t>(side.LineRecord(i)->Length()) + 1;
    CTextCompareInput input = CTextCompareInput::WithSize(bound);
    size_t size = 0;
    WriteComparableText(side, methods, [&](std::string_view piece) {
        // An empty piece is skipped before memcpy, since its data pointer may be null.
        if (!piece.empty()) std::memcpy(input.Data() + size, piece.data(), piece.size());
        size += piece.size();
    });
    // The input shrinks from the bound to the bytes actually written.
    input.Truncate(size);
    return input;
}

}  // namespace vl
