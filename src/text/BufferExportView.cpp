#include "text/BufferExportView.h"

#include "text/SyntaxEditContext.h"

namespace vl {

int CBufferExportView::ExportLineCount() const {
    return m_buffer.LineCount();
}

std::string_view CBufferExportView::ExportLineBytes(int line) const {
    const CSyntaxTextLine* record = m_buffer.LineRecord(line);
    if (!record) return {};
    return m_lineEnds ? record->TextWithEnding() : record->Text();
}

uint32_t CBufferExportView::ExportParseState(int line) {
    return line > 0 ? m_buffer.ParseStateOf(line - 1) : 0;
}

void CBufferExportView::ExportLineBlocks(int line, uint32_t state, SyntaxBlocks* blocks) {
    blocks->push_back({0, kColourNormal, 2});
    m_buffer.ParseLineState(state, line, blocks);
}

int CBufferExportView::ExportTabSize() const {
    return m_buffer.TabWidth();
}

int CBufferExportView::ByteColumns(std::string_view line, int offset) const {
    const CSyntaxParser* parser = m_buffer.Parser() ? m_buffer.Parser() : ParserByIndex(0);
    return parser->IsTrailByte(line, offset) ? 0 : 1;
}

}  // namespace vl
