#pragma once
// What the HTML exporter reads of a text pane: its buffer's lines cut as the pane draws them,
// the pane's whitespace and line-end switches, and the pane's cells (an East Asian wide
// character takes two columns, so the tabs after it land where the pane draws them).

#include "text/BufferExportView.h"

namespace vl {

class CTextPane;

class CTextPaneExportView : public CBufferExportView {
public:
    // The pane must have a buffer.
    explicit CTextPaneExportView(const CTextPane& pane);

    // Cells of the character that starts at the offset; 0 inside a character.
    int ByteColumns(std::string_view line, int offset) const override;
};

}  // namespace vl
