/*
 * Carries the report dialog's values and runs its three buttons. The values are copied from the
 * comparer's report settings when the dialog is made, with an empty title filled in from the
 * document. Each button builds a report source from the document and passes a job to Run. Run
 * first stores the values back into the shared settings, then runs the job in a progress dialog
 * under a wait cursor. Preview then opens the made file, Save shows a message when writing fails,
 * and Copy puts the built page on the clipboard.
 */
#include "textcompare/TextCompareReportDlg.h"

#include "framework/ProcessDialog.h"
#include "framework/UIServices.h"
#include "syntax/HtmlPage.h"
#include "syntax/SyntaxExportCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextComparer.h"

namespace vl {

namespace {

const char* const kIncludeChoices[] = {"All lines", "Just different", "Just identical"};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not matched again; for example, "a : b : c" becomes "a-b-c".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string ReportFileName(const std::string& title) {
    // For example, "x.txt : y.txt" gives "x.txt-y.txt.html".
    return ReplaceAll(title, " : ", "-") + ".html";
}

CTextCompareReportDlg::CTextCompareReportDlg(CTextComparer& comparer,
                                             const CTextCompareDoc& document, CUIServices& ui,
                                             CProcessWindow& window)
    : values(comparer.Report().Settings()),
      m_comparer(comparer),
      m_document(document),
      m_ui(ui),
      m_window(window) {
    if (values.title.empty()) values.title = document.GetTitle();
}

std::vector<std::string> CTextCompareReportDlg::TitleChoices() const {
    return {m_document.GetTitle(), kReportTitleChoice};
}

std::span<const char* const> CTextCompareReportDlg::IncludeChoices() {
    return kIncludeChoices;
}

int CTextCompareReportDlg::Run(const std::function<int(CProcessCallback&)>& job) {
    CTextCompareReportSettings& stored = m_comparer.Report().Settings();
    stored = values;
    // The comparison's own title is kept as "the comparison's title", so that the next report,
    // of another comparison, is titled after that one rather than after this.
    if (stored.title == m_document.GetTitle()) stored.title.clear();
    CWaitCursor wait(m_ui);
    CProcessDialog dialog(m_ui, job, kProcessingTitle, kProcessingText,
                          CProcessDialog::kStyleProgress);
    return dialog.DoModal(m_window);
}

bool CTextCompareReportDlg::OnPreview() {
    CTextCompareReport& report = m_comparer.Report();
    const CTextCompareReportSource source = ReportSourceOf(m_document);
    // Only a job result of 1 counts as success; only then is the preview file opened.
    if (Run([&](CProcessCallback& sink) { return report.GeneratePreview(source, &sink) ? 1 : 0; }) != 1) return false;
    m_ui.OpenWithSystemHandler(report.PreviewPath());
    return true;
}

bool CTextCompareReportDlg::OnSave() {
    FileDialogRequest request;
    request.initialPath = ReportFileName(m_document.GetTitle());
    request.filter = kHtmlFileFilter;
    request.defaultExtension = "html";
    const std::string path = m_ui.SaveFileDialog(request);
    // An empty path means the file dialog was cancelled, so nothing is written.
    if (path.empty()) return false;
    const CTextCompareReportSource source = ReportSourceOf(m_document);
    std::string error;
    const auto write = [&](CProcessCallback& sink) {
        return m_comparer.Report().GenerateToFile(path, source, &sink, &error) ? 1 : 0;
    };
    if (Run(write) == 1) return true;
    // The message is kReportNotWritten, then the path, an empty line and the reason that
    // GenerateToFile filled in.
    m_ui.MessageBox(std::string(kReportNotWritten) + path + "\n\n" + error, kOk, kIconError);
    return false;
}

bool CTextCompareReportDlg::OnCopy() {
    const CTextCompareReportSource source = ReportSourceOf(m_document);
    std::string page;
    // Run's result is not checked; whatever page holds afterwards goes to the clipboard, and Copy
    // returns true.
    Run([&](CProcessCallback& sink) {
        page = m_comparer.Report().Build(source, &sink, HtmlTimeText());
        return 1;
    });
    m_ui.SetClipboardText(page);
    return true;
}

}  // namespace vl
