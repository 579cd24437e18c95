/*
 * Supplies the texts of the Export menu and the bodies of its two commands. Each command runs the
 * exporter as a job inside a modal processing dialog, started through the runner, with a wait
 * cursor held throughout. A run result of exactly 1 counts as success. Export as HTML asks for the
 * target path first; when the export fails, it reports the path together with any reason the
 * exporter gave.
 */
#include "syntax/SyntaxExportCommands.h"

#include "framework/ProcessDialog.h"
#include "framework/ProcessRunner.h"
#include "framework/ShellScript.h"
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
int RunProcessing(CUIServices& ui, CProcessRunner& runner, CProcessDialog::Job job) {
    // The wait cursor is a local, so it is destroyed only when this function returns, after the
    // whole modal run.
    CWaitCursor wait(ui);
    CProcessDialog dialog(ui, std::move(job), kProcessingTitle, kProcessingText,
                          CProcessDialog::kStyleProgress);
    return runner.Run(dialog);
}

}  // namespace

std::span<const CommandText> SyntaxExportCommandTexts() {
    return kTexts;
}

bool ExportAsHtmlFile(CUIServices& ui, CProcessRunner& runner, CSyntaxTextExport& exporter,
                      CSyntaxExportView& view, const std::string& documentPath) {
    FileDialogRequest request;
    request.filter = kHtmlFileFilter;
    request.defaultExtension = "html";
    const std::string path = ui.SaveFileDialog(request);
    // An empty path means the dialog was cancelled: nothing is exported and no message is shown.
    if (path.empty()) return false;
    std::string error;
    // Only a run result of 1 counts as written; any other value falls through to the error message
    // below.
    if (RunProcessing(ui, runner, [&](CProcessCallback& sink) {
            return exporter.ExportHtml(documentPath, path, &view, &sink, &error);
        }) == 1)
        return true;
    // The user named a file and would otherwise believe the page is in it.
    std::string message = FormatMessage(kCannotCreateFileMessage, path);
    // The exporter's reason is added on a line of its own, and only when it gave one.
    if (!error.empty()) message += "\n" + error;
    ui.MessageBox(message, kOk, kIconError);
    return false;
}

bool ExportPreview(CUIServices& ui, CProcessRunner& runner, CSyntaxTextExport& exporter,
                   CSyntaxExportView& view, const std::string& documentPath) {
    return RunProcessing(ui, runner, [&](CProcessCallback& sink) {
               // The UI services go to the exporter so it can open the preview. Unlike the file
               // export, a failure here shows no message.
               return exporter.PreviewHtml(documentPath, &view, &sink, ui);
           }) == 1;
}

}  // namespace vl
