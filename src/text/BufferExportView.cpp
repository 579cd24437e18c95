/*
 * Serves the exporter from a line buffer, carrying the parse state from each line drawn to the
 * next so that states are never stored in the buffer.
 */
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
    if (line != m_nextLine) {
        // Asked out of order: walk from the top, still without storing anything.
        m_nextState = 0;
        for (m_nextLine = 0; m_nextLine < line; ++m_nextLine)
            m_nextState = m_buffer.ParseLineState(m_nextState, m_nextLine, nullptr);
    }
    return m_nextState;
}

void CBufferExportView::ExportLineBlocks(int line, uint32_t state, SyntaxBlocks* blocks) {
    blocks->push_back({0, kColourNormal, 2});
    m_nextState = m_buffer.ParseLineState(state, line, blocks);
    m_nextLine = line + 1;
}

int CBufferExportView::ExportTabSize() const {
    return m_buffer.TabWidth();
}

int CBufferExportView::ByteColumns(std::string_view line, int offset) const {
    // Without a parser of its own the buffer is measured with the first one; a trail byte takes no
    // column.
    const CSyntaxParser* parser = m_buffer.Parser() ? m_buffer.Parser() : ParserByIndex(0);
    return parser->IsTrailByte(line, offset) ? 0 : 1;
}

}  // namespace vl
