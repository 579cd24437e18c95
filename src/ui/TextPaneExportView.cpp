#include "ui/TextPaneExportView.h"

#include "ui/TextPane.h"
#include "ui/TextPaneColumns.h"

namespace vl {

CTextPaneExportView::CTextPaneExportView(const CTextPane& pane)
    : CBufferExportView(*pane.Buffer(), pane.Options().whitespace, pane.Options().lineEndings) {}

int CTextPaneExportView::ByteColumns(std::string_view line, int offset) const {
    // Inside a character that starts up to three bytes before: nothing of its own. A byte that
    // belongs to no character is drawn as a replacement character of its own.
    for (int start = offset - 1; start >= 0 && start >= offset - 3; --start) {
        const auto byte = static_cast<unsigned char>(line[static_cast<size_t>(start)]);
        if ((byte & 0xC0) == 0x80) continue;
        int length = 1;
        CharAt(line, start, &length);
        if (start + length > offset) return 0;
        break;
    }
    int length = 1;
    return CharCells(CharAt(line, offset, &length));
}

}  // namespace vl
