#pragma once
// The program-wide text comparer: the text comparison settings, the colours that all text
// comparisons share, and the report generator with its settings, which live as long as the
// program and are not stored.
//
//     CTextComparer comparer(app.TextOptions(), *app.Editor());
//     comparer.Colors().LoadColors(app.Settings());
//     comparer.Report().GenerateToFile("a.html", ReportSourceOf(document), nullptr);

#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareReport.h"

namespace vl {

class CTextCompareOptions;

class CTextComparer {
public:
    CTextComparer(CTextCompareOptions& options, const CSyntaxColors& syntaxColors)
        : m_options(options), m_report(syntaxColors, m_colors) {}
    CTextComparer(const CTextComparer&) = delete;
    CTextComparer& operator=(const CTextComparer&) = delete;

    CTextCompareOptions& Options() { return m_options; }
    CTextCompareColors& Colors() { return m_colors; }
    CTextCompareReport& Report() { return m_report; }

private:
    CTextCompareOptions& m_options;
    CTextCompareColors m_colors;
    CTextCompareReport m_report;
};

}  // namespace vl
