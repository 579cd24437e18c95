#pragma once
// The logic of the "Text Comparison Report" dialog: its choices, its values, and its buttons,
// each of which stores the values in the report settings and generates the report behind the
// processing window. The window draws the controls and calls these.
//
//     CTextCompareReportDlg dialog(comparer, document, ui, processWindow);
//     dialog.values.includeLines = kReportJustDifferent;
//     dialog.OnSave();  // asks for the file, then writes the report

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "textcompare/TextCompareReport.h"

namespace vl {

class CProcessCallback;
class CProcessWindow;
class CTextComparer;
class CTextCompareDoc;
class CUIServices;

constexpr const char* kReportDialogTitle = "Text Comparison Report";
constexpr const char* kReportTitleChoice = "File Comparison";
// The failure of a save, followed by the path, an empty line and the system's reason.
constexpr const char* kReportNotWritten = "Cannot write the report\n";

// The file name offered for a report of the comparison titled so: every " : " becomes "-",
// and ".html" follows.
std::string ReportFileName(const std::string& title);

class CTextCompareReportDlg {
public:
    CTextCompareReportDlg(CTextComparer& comparer, const CTextCompareDoc& document,
                          CUIServices& ui, CProcessWindow& window);

    // The title box's list: the comparison's title, then "File Comparison".
    std::vector<std::string> TitleChoices() const;
    // "All lines", "Just different", "Just identical".
    static std::span<const char* const> IncludeChoices();

    // The controls' values, from the report settings (an empty title shows the comparison's).
    CTextCompareReportSettings values;

    // "&Preview": writes the preview file and opens it with the system's handler.
    bool OnPreview();
    // "&Save...": asks for a file, offering ReportFileName, and writes the report there.
    bool OnSave();
    // "&Copy": puts the report on the clipboard as plain text.
    bool OnCopy();

private:
    // Stores the values and runs the job behind the processing window; the job's result.
    int Run(const std::function<int(CProcessCallback&)>& job);

    CTextComparer& m_comparer;
    const CTextCompareDoc& m_document;
    CUIServices& m_ui;
    CProcessWindow& m_window;
};

}  // namespace vl
