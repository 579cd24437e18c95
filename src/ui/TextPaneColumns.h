#pragma once
// Where the bytes of a line land on screen: the pane lays text out in character cells (a tab runs
// to the next tab stop, an East Asian wide character takes two cells, every other character one),
// so that caret, selection and mouse all agree with the drawing without measuring glyphs.

#include <string_view>

#include "framework/StatusFields.h"
#include "text/TextPosition.h"

namespace vl {

class CSyntaxEditContext;
class CSyntaxEditContextEx;

// Cells a character takes: 2 for wide and full-width characters, else 1.
int CharCells(char32_t value);
// The character starting at `offset` (a replacement character for a malformed byte) and how many
// bytes it takes.
char32_t CharAt(std::string_view text, int offset, int* length);
// Cells of the text before the byte offset.
int ColumnOfOffset(std::string_view text, int offset, int tabSize);
// The offset of the character boundary nearest to the cell column (rounding to the nearer side
// of the character under it); the text's length past its end.
int OffsetOfColumn(std::string_view text, int column, int tabSize);
// Cells of the whole text.
inline int TextColumns(std::string_view text, int tabSize) {
    return ColumnOfOffset(text, static_cast<int>(text.size()), tabSize);
}
// Word characters for double-click and word moves: letters, digits, "_" and any byte of 128 or
// more.
bool IsWordByte(unsigned char c);
// The status bar's fields of a caret in the rows a pane shows: its row and cell column, 1-based,
// and how the text is stored (the rows' own buffer, or the side they were copied from).
StatusFields CaretStatusFields(const CSyntaxEditContext& rows, TextPosition caret,
                               const CSyntaxEditContextEx& stored);
// Reading order of two positions.
inline bool Before(TextPosition a, TextPosition b) {
    return a.line < b.line || (a.line == b.line && a.character < b.character);
}

}  // namespace vl
