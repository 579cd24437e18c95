#pragma once
// The text editor's two export commands, as the view's handlers run them: "As &Html File..."
// asks for a file and exports to it, "Export &Preview" exports to the preview file and opens it;
// both run the export behind the modal processing window.
//
//     ExportAsHtmlFile(ui, processRunner, editor, view, document.GetPathName());

#include <span>
#include <string>

#include "framework/Commands.h"

namespace vl {

class CProcessRunner;
class CSyntaxExportView;
class CSyntaxTextExport;
class CUIServices;

enum SyntaxExportCommand : int { kCommandExportHtml = 40050, kCommandExportPreview = 40051 };

// The menu texts and prompts of the "Expo&rt" menu.
std::span<const CommandText> SyntaxExportCommandTexts();

// The save dialog's filter of HTML pages.
constexpr const char* kHtmlFileFilter = "HTML Files (*.html)|*.html|All Files (*.*)|*.*||";

// Asks for the page's path and exports to it; false when cancelled or not written (a page that
// could not be written is reported, with the system's reason).
bool ExportAsHtmlFile(CUIServices& ui, CProcessRunner& runner, CSyntaxTextExport& exporter,
                      CSyntaxExportView& view, const std::string& documentPath);
// Exports to the preview file and opens it with the system's handler.
bool ExportPreview(CUIServices& ui, CProcessRunner& runner, CSyntaxTextExport& exporter,
                   CSyntaxExportView& view, const std::string& documentPath);

}  // namespace vl
