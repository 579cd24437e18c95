#pragma once
// Writes the text an editor view shows as an HTML page that keeps its syntax colours: every line
// is cut into blocks as the view draws it, a block of a coloured kind becomes a span with a
// style class, and the page's style sheet gives each class the user's colour and weight. One
// exporter serves the process (it is a base of the editor object); previews reuse one
// temporary file, removed at exit.
//
//     CBufferExportView view(buffer, options);          // or the editor's own view
//     editor.ExportHtml(document.GetPathName(), "a.html", &view, &dialog);

#include <cstdint>
#include <string>
#include <string_view>

#include "syntax/HtmlPage.h"
#include "syntax/SyntaxParser.h"

namespace vl {

class CProcessCallback;
class CSyntaxColors;
class CUIServices;

// What the exporter asks of the view it exports.
class CSyntaxExportView {
public:
    virtual ~CSyntaxExportView() = default;
    virtual int ExportLineCount() const = 0;
    // The line's bytes: without its ending, or with it while the view shows line ends.
    virtual std::string_view ExportLineBytes(int line) const = 0;
    // The parse state entering the line: the state the line before left (0 for the first).
    virtual uint32_t ExportParseState(int line) = 0;
    // The blocks the view draws the line with, from the state entering it: a block of normal
    // colour at 0, then the parser's blocks merged with the view's own marks. At least one.
    virtual void ExportLineBlocks(int line, uint32_t state, SyntaxBlocks* blocks) = 0;
    virtual int ExportTabSize() const = 0;
    virtual bool ShowsWhitespace() const = 0;
    virtual bool ShowsLineEnds() const = 0;
    // The drawn width, in columns, of the byte at the offset.
    virtual int ByteColumns(std::string_view line, int offset) const = 0;
};

// The marks drawn for whitespace and line ends in a code page: one or two bytes of it each.
struct VisibleMarks {
    std::string_view tab;
    std::string_view space;
    std::string_view lineEnd;
};
// The marks of the code page; a code page the table does not list takes the first row's.
VisibleMarks VisibleMarksOf(int codePage);

class CSyntaxTextExport {
public:
    explicit CSyntaxTextExport(const CSyntaxColors& colors);
    // Removes the preview file.
    virtual ~CSyntaxTextExport();
    CSyntaxTextExport(const CSyntaxTextExport&) = delete;
    CSyntaxTextExport& operator=(const CSyntaxTextExport&) = delete;

    // Writes the page of the view to the output path: 1 when written, 0 when the file could not
    // be made (nothing is written then; `error`, may be null, receives the system's reason).
    virtual int ExportHtml(const std::string& documentPath, const std::string& outputPath,
                           CSyntaxExportView* view, CProcessCallback* progress,
                           std::string* error = nullptr);
    // Exports to the process's preview file and asks the system, on the user-interface thread,
    // to open it, whatever the export returned. 0 when no temporary file could be made, else 1.
    virtual int PreviewHtml(const std::string& documentPath, CSyntaxExportView* view,
                            CProcessCallback* progress, CUIServices& ui);
    // The whole page.
    virtual std::string BuildHtml();
    virtual std::string HtmlHeader();
    virtual std::string HtmlFooter();
    virtual void WriteHtmlBody(std::string& page);
    // The line as the view shows it, with its CR LF.
    virtual std::string HtmlLine(int line);
    virtual void HtmlBlocks(std::string& out, std::string_view line, const SyntaxBlocks& blocks,
                            int& column);
    void HtmlSegment(std::string& out, int colour, std::string_view line, int start, int length,
                     int& column);
    std::string StyleRule(int colour) const;

    // The page from the view, without writing it: for the copy and the tests.
    std::string PageOf(const std::string& documentPath, CSyntaxExportView& view);
    const std::string& PreviewPath() const { return m_preview.MadePath(); }
    // Every page has line numbers.
    bool LineNumbers() const { return m_lineNumbers != 0; }

private:
    const CSyntaxColors& m_colors;
    CSyntaxExportView* m_view = nullptr;
    CProcessCallback* m_progress = nullptr;
    std::string m_documentPath;
    uint32_t m_lineNumbers = 1;
    CHtmlPreviewFile m_preview;
    VisibleMarks m_marks;
    SyntaxBlocks m_blocks;  // reused from line to line
    std::string m_segment;  // reused from segment to segment
};

}  // namespace vl
