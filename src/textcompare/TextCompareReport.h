#pragma once
// The HTML report of a text comparison: a summary table with the files and the result, then the
// two sides row against row, coloured like the panes, with optional line numbers, syntax colours
// and inline differences. Built in memory and written in one piece, to a file, to the preview
// file (opened with the system's handler) or to the clipboard.
//
//     CTextCompareReport& report = comparer.Report();
//     report.Settings().includeLines = kReportJustDifferent;
//     report.GenerateToFile("a.html", ReportSourceOf(document), &progress, &error);

#include <cstdint>
#include <string>

#include "syntax/HtmlPage.h"

namespace vl {

class CProcessCallback;
class CSyntaxColors;
class CTextCompareColors;
class CTextCompareDoc;
class CTextCompareObject;
class CUIServices;

enum ReportLines : int { kReportAllLines = 0, kReportJustDifferent = 1, kReportJustIdentical = 2 };

// Kept for as long as the program runs, not stored.
struct CTextCompareReportSettings {
    std::string title;  // empty: the comparison's title
    int includeLines = kReportAllLines;
    bool lineNumbers = true;
    bool syntaxHighlighting = true;
    bool inlineDifferences = true;
};

// The comparison a report is made of, as its document shows it.
struct CTextCompareReportSource {
    const CTextCompareObject* left = nullptr;
    const CTextCompareObject* right = nullptr;
    std::string title;  // the comparison's title
    std::string leftPath;
    std::string rightPath;
    int differenceCount = 0;
    uint32_t methods = 0;
    int lineDetails = 0;  // 0 no inline differences, 1 word stretches, 2 narrowed to characters
    bool highlightIgnored = true;
};

CTextCompareReportSource ReportSourceOf(const CTextCompareDoc& document);

class CTextCompareReport {
public:
    CTextCompareReport(const CSyntaxColors& syntaxColors, const CTextCompareColors& colors);

    CTextCompareReportSettings& Settings() { return m_settings; }
    const CTextCompareReportSettings& Settings() const { return m_settings; }

    // The whole page, stamped with the time text. Progress: the rows as the range, "Generating
    // report" as the text, and each row written.
    std::string Build(const CTextCompareReportSource& source, CProcessCallback* progress,
                      const std::string& timeText) const;
    // Writes the page to the path; false with the system's reason when it could not be made
    // (nothing is written then).
    bool GenerateToFile(const std::string& path, const CTextCompareReportSource& source,
                        CProcessCallback* progress, std::string* error = nullptr) const;
    // Writes the page to the process's preview file; false when none could be made or written.
    bool GeneratePreview(const CTextCompareReportSource& source, CProcessCallback* progress,
                         std::string* error = nullptr);
    const std::string& PreviewPath() const { return m_preview.MadePath(); }

private:
    void AppendHead(std::string& page, const CTextCompareReportSource& source,
                    const std::string& timeText) const;
    void AppendSummary(std::string& page, const CTextCompareReportSource& source,
                       const std::string& timeText) const;
    void AppendRows(std::string& page, const CTextCompareReportSource& source,
                    CProcessCallback* progress) const;

    const CSyntaxColors& m_syntaxColors;
    const CTextCompareColors& m_colors;
    CTextCompareReportSettings m_settings;
    CHtmlPreviewFile m_preview;
};

}  // namespace vl
