/*
 * Maps the bytes of a UTF-8 line to screen cells and back, so that caret, selection and mouse
 * agree with the drawing. CharAt decodes one character; CellsAt widens a tab to the next stop and
 * asks CharCells for any other character. ColumnOfOffset and OffsetOfColumn both walk the line
 * from its start using those widths. CaretStatusFields combines the resulting column with the
 * stored buffer's encoding and line endings for the status bar.
 */
#include "ui/TextPaneColumns.h"

#include <cctype>

#include "platform/Utf8.h"
#include "text/EncodingNames.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {

int CharCells(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                      (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
                      (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

char32_t CharAt(std::string_view text, int offset, int* length) {
    const auto at = static_cast<size_t>(offset);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        *length = 1;
        return byte;
    }
    const Utf8Char decoded = DecodeUtf8(text.data() + at, text.data() + text.size());
    *length = decoded.length > 0 ? decoded.length : 1;
    return decoded.valid ? decoded.value : U'\uFFFD';
}

namespace {

// Cells of the character at offset, which starts at `column`.
int CellsAt(std::string_view text, int offset, int column, int tabSize, int* length) {
    if (text[static_cast<size_t>(offset)] == '\t') {
        *length = 1;
        // Tabs widen to the next stop: with tab size 4, a tab at column 6 takes 2 cells and ends
        // at 8.
        return tabSize - column % tabSize;
    }
    return CharCells(CharAt(text, offset, length));
}

}  // namespace

int ColumnOfOffset(std::string_view text, int offset, int tabSize) {
    int column = 0;
    const int end = std::min(offset, static_cast<int>(text.size()));
    for (int i = 0; i < end;) {
        int length = 1;
        column += CellsAt(text, i, column, tabSize, &length);
        i += length;
    }
    return column;
}

int OffsetOfColumn(std::string_view text, int column, int tabSize) {
    int at = 0;
    const int size = static_cast<int>(text.size());
    for (int i = 0; i < size;) {
        int length = 1;
        const int cells = CellsAt(text, i, at, tabSize, &length);
        // Ties go left: for a 4-cell tab at column 0, columns 0 and 1 give its own offset and
        // columns 2 and 3 give the offset after it; a one-cell character always gives its own
        // offset.
        if (column < at + cells) return column - at <= (cells - 1) / 2 ? i : i + length;
        at += cells;
        i += length;
    }
    return size;
}

bool IsWordByte(unsigned char c) {
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

StatusFields CaretStatusFields(const CSyntaxEditContext& rows, TextPosition caret,
                               const CSyntaxEditContextEx& stored) {
    const CSyntaxTextLine* line = rows.LineRecord(caret.line);
    StatusFields fields;
    fields.line = caret.line + 1;
    fields.column =
        (line ? ColumnOfOffset(line->Text(), caret.character, rows.TabWidth()) : 0) + 1;
    fields.encoding = EncodingShortName(stored.GetEncodingKind(), stored.GetCodePage());
    fields.lineEndings = LineEndingShortName(stored.GetLineEndingStyle());
    return fields;
}

}  // namespace vl
