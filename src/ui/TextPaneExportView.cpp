#include "ui/TextPaneExportView.h"

#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"

namespace vl {

CTextPaneExportView::CTextPaneExportView(const CTextPane& pane)
    : CBufferExportView(*pane.Buffer(), pane.Options().whitespace, pane.Options().lineEndings) {}

int CTextPaneExportView::ByteColumns(std::string_view line, int offset) const {
    const auto byte = static_cast<unsigned char>(line[static_cast<size_t>(offset)]);
    if ((byte & 0xC0) == 0x80) return 0;
    int length = 1;
    return CharCells(CharAt(line, offset, &length));
}

}  // namespace vl
