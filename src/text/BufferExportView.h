#pragma once
// The exporter's view of a line buffer without a window: lines drawn as the editor view draws
// them with no marks of its own, whitespace and line ends shown as the editor settings say, and
// one column per character. For exports from the command line.
//
//     CBufferExportView view(buffer, /*whitespace=*/false, /*lineEnds=*/false);
//     editor.ExportHtml(path, "a.html", &view, nullptr);

#include "syntax/SyntaxTextExport.h"

namespace vl {

class CSyntaxEditContext;

class CBufferExportView : public CSyntaxExportView {
public:
    CBufferExportView(CSyntaxEditContext& buffer, bool whitespace, bool lineEnds)
        : m_buffer(buffer), m_whitespace(whitespace), m_lineEnds(lineEnds) {}

    int ExportLineCount() const override;
    std::string_view ExportLineBytes(int line) const override;
    uint32_t ExportParseState(int line) override;
    void ExportLineBlocks(int line, uint32_t state, SyntaxBlocks* blocks) override;
    int ExportTabSize() const override;
    bool ShowsWhitespace() const override { return m_whitespace; }
    bool ShowsLineEnds() const override { return m_lineEnds; }
    // A character takes one column, counted at its first byte.
    int ByteColumns(std::string_view line, int offset) const override;

private:
    CSyntaxEditContext& m_buffer;
    bool m_whitespace;
    bool m_lineEnds;
};

}  // namespace vl
