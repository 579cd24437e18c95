#include "syntax/SyntaxExportCommands.h"

#include "framework/ProcessDialog.h"
#include "framework/UIServices.h"
#include "syntax/SyntaxTextExport.h"

namespace vl {

namespace {

const CommandText kTexts[] = {
    {kCommandExportHtml, "As &Html File...",
     "Converts the active document to html file with syntax highlighting\nExport As Html"},
    {kCommandExportPreview, "Export &Preview", "Previews html export\nExport Preview"},
};

// Runs the job behind the processing window, with the wait cursor shown.
int RunProcessing(CUIServices& ui, CProcessWindow& window, CProcessDialog::Job job) {
    CWaitCursor wait(ui);
    CProcessDialog dialog(ui, std::move(job), kProcessingTitle, kProcessingText,
                          CProcessDialog::kStyleProgress);
    return dialog.DoModal(window);
}

}  // namespace

std::span<const CommandText> SyntaxExportCommandTexts() {
    return kTexts;
}

bool ExportAsHtmlFile(CUIServices& ui, CProcessWindow& window, CSyntaxTextExport& exporter,
                      CSyntaxExportView& view, const std::string& documentPath) {
    FileDialogRequest request;
    request.filter = kHtmlFileFilter;
    request.defaultExtension = "html";
    const std::string path = ui.SaveFileDialog(request);
    if (path.empty()) return false;
    return RunProcessing(ui, window, [&](CProcessCallback& sink) {
               return exporter.ExportHtml(documentPath, path, &view, &sink);
           }) == 1;
}

bool ExportPreview(CUIServices& ui, CProcessWindow& window, CSyntaxTextExport& exporter,
                   CSyntaxExportView& view, const std::string& documentPath) {
    return RunProcessing(ui, window, [&](CProcessCallback& sink) {
               return exporter.PreviewHtml(documentPath, &view, &sink, ui);
           }) == 1;
}

}  // namespace vl
