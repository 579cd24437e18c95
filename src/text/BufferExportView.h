#pragma once
// The exporter's view of a line buffer without a window: lines drawn as the editor view draws
// them with no marks of its own, whitespace and line ends shown as the editor settings say, and
// one column per character. For exports from the command line, and the base of the window's own.
// The exporter walks the lines in order on a worker thread: the view carries the parse state from
// one line to the next itself and never stores states in the buffer, whose states the window's
// thread reads and writes while the export runs.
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

protected:
    CSyntaxEditContext& Buffer() const { return m_buffer; }

private:
    CSyntaxEditContext& m_buffer;
    bool m_whitespace;
    bool m_lineEnds;
    // The state the last line drawn left: the state entering the next one.
    int m_nextLine = 0;
    uint32_t m_nextState = 0;
};

}  // namespace vl
