// The HTML report of a text comparison: the whole page of a small comparison against its golden
// copy, the rules for rows, cells and escaping, and the report dialog's buttons.

#include "textcompare/TextCompareReport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/GoldenPage.h"
#include "support/TestFiles.h"
#include "syntax/SyntaxColors.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareReportDlg.h"
#include "textcompare/TextComparer.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// The rows of the page: what lies between the rows table's column list and its end.
std::string RowsOf(const std::string& page) {
    const size_t start = page.find("<col width=\"50%\" />", page.find("<col"));
    const size_t from = page.find("<tr>", start);
    const size_t to = page.rfind("</table>\r\n</td>");
    if (start == std::string::npos || from == std::string::npos || from > to) return {};
    return page.substr(from, to - from);
}

class TextCompareReportTest : public testing::Test {
protected:
    TextCompareReportTest() {
        host.fileWatch = false;
        RegisterTextCompareKind(manager, host, options);
    }

    CTextCompareDoc* Open(std::string_view left, std::string_view right,
                          const std::string& leftName = "left.cpp",
                          const std::string& rightName = "right.cpp", uint32_t methods = 0) {
        CTextCompareParams request(methods);
        request.sides[0].path = vltest::WriteFile(dir / leftName, left);
        request.sides[1].path = vltest::WriteFile(dir / rightName, right);
        return static_cast<CTextCompareDoc*>(manager.OpenComparison(request));
    }

    std::string Page(const CTextCompareDoc& document) {
        return comparer.Report().Build(ReportSourceOf(document), nullptr, "2026-01-02 03:04:05");
    }

    vltest::TempDir dir;
    vltest::FakeDocumentHost host;
    CTextCompareOptions options;
    CSyntaxColors syntaxColors;
    CTextComparer comparer{options, syntaxColors};
    CDocManagerEx manager{host, vltest::DetectByContent};
};

// Every part of the page at once: syntax tokens, an inline difference inside a token, a row
// only on the left (a ghost row opposite it), a row only on the right, indentation by tabs and a
// "<" to escape, and UTF-8 text that the page's character set lets a browser read.
TEST_F(TextCompareReportTest, APageOfASmallComparisonIsWrittenExactly) {
    CTextCompareDoc* document = Open(
        "#include <map>\n"
        "int count = 10; // total\n"
        "\t\tif (a < b) return;\n"
        "gone();\n"
        "const char* s = \"naïve\";\n",
        "#include <map>\n"
        "int count = 12; // total\n"
        "\t\tif (a < b) return;\n"
        "const char* s = \"naïve\";\n"
        "added(x);\n");
    ASSERT_NE(document, nullptr);
    std::string error;
    const std::string path = dir / "report.html";
    ASSERT_TRUE(comparer.Report().GenerateToFile(path, ReportSourceOf(*document), nullptr, &error))
        << error;
    std::string page = vltest::ReadFile(path);
    // The folder of the test's files differs from run to run.
    for (size_t at; (at = page.find(dir.path().string())) != std::string::npos;)
        page.replace(at, dir.path().string().size(), "DIR");
    EXPECT_EQ(vltest::CompareWithGolden(
                  page, vltest::SourceDir() + "/tests/textcompare/fixtures/report-small.html"),
              "");
}

TEST_F(TextCompareReportTest, EdgeCasesOfTheRows) {
    struct Case {
        const char* name;
        std::string left;
        std::string right;
        int includeLines;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"identical files say so", "a\nb\n", "a\nb\n", kReportAllLines,
         {"<td>Identical</td>", "<td>b</td>"}, {"Differences"}},
        {"identical files with just different rows", "a\nb\n", "a\nb\n", kReportJustDifferent,
         {"<col width=\"50%\" /></table>\r\n</td>\r\n</tr>\r\n</table>\r\n"}, {"<tr>\r\n<td><span"}},
        {"empty files", "", "", kReportAllLines, {"<br>\r\nEmpty</body>"}, {"<col"}},
        {"a ghost row has no number and the removed class",
         "a\nb\nc\n", "a\nc\n", kReportAllLines,
         {"<td><span class=\"tl\">&nbsp;</span></td>\r\n<td class=\"bm\">&nbsp;</td>",
          "<td class=\"bo\">b</td>", "<td>1 Differences</td>"}, {}},
        {"two tabs then a less-than sign", "x\n\t\t<p>\n", "y\n\t\t<p>\n", kReportAllLines,
         {"<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&lt;p&gt;</td>"}, {}},
        {"just identical rows", "a\nb\nc\n", "a\nB\nc\n", kReportJustIdentical,
         {"<td>a</td>", "<td>c</td>"}, {"<td class=\"bd\">"}},
        {"a changed row highlights the characters that differ", "value = 10;\n", "value = 12;\n",
         kReportAllLines,
         {"<td class=\"bd\">value = 1<span style=\"background-color:#ffc0ff\">0</span>;</td>",
          "<span style=\"background-color:#ffc0ff\">2</span>"}, {}},
        {"line numbers are right-aligned in the digits of the row count",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", kReportAllLines,
         {"<span class=\"tl\">&nbsp;9</span>", "<span class=\"tl\">10</span>",
          "<col style=\"width:2em;text-align:right;\" />"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextCompareDoc* document = Open(c.left, c.right, "l.txt", "r.txt");
        ASSERT_NE(document, nullptr);
        comparer.Report().Settings().includeLines = c.includeLines;
        const std::string page = Page(*document);
        for (const std::string& piece : c.present) EXPECT_TRUE(Contains(page, piece)) << page;
        for (const std::string& piece : c.absent) EXPECT_FALSE(Contains(page, piece)) << page;
        document->Template()->CloseDocument(*document);
    }
}

// A blank line that the methods make trivial: its row is "bt" while trivial differences are
// highlighted, the ghost row opposite it "bm"; not highlighted, neither has a class.
TEST_F(TextCompareReportTest, TrivialRows) {
    CTextCompareDoc* document = Open("a\n\nb\n", "a\nb\n", "l.txt", "r.txt", kTextIgnoreBlankLines);
    ASSERT_NE(document, nullptr);
    comparer.Report().Settings().lineNumbers = false;
    std::string rows = RowsOf(Page(*document));
    EXPECT_TRUE(Contains(rows, "<tr>\r\n<td class=\"bt\">&nbsp;</td>\r\n<td class=\"bm\">&nbsp;</td>"))
        << rows;
    document->SetHighlightIgnored(false);
    rows = RowsOf(Page(*document));
    EXPECT_TRUE(Contains(rows, "<td>a</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n<td>&nbsp;</td>"))
        << rows;
    EXPECT_TRUE(Contains(Page(*document), "<td>Identical</td>"));
}

// Rows of a side that ends with fewer rows than the other: the missing right cell is empty and
// unclassed, and rows beyond the left side's last are not written.
TEST_F(TextCompareReportTest, CellsOfASwitchedOffReport) {
    CTextCompareDoc* document = Open("int a;\nx\n", "int b;\nx\n");
    ASSERT_NE(document, nullptr);
    comparer.Report().Settings() = {"Mine", kReportAllLines, false, false, false};
    const std::string page = Page(*document);
    EXPECT_TRUE(Contains(page, "<title>Mine</title>"));
    EXPECT_TRUE(Contains(page, "<td><b>File Comparison:</td>\r\n<td>left.cpp : right.cpp</td>"));
    EXPECT_EQ(RowsOf(page),
              "<tr>\r\n<td class=\"bd\">int a;</td>\r\n<td class=\"bd\">int b;</td>\r\n"
              "</tr>\r\n<tr>\r\n<td>x</td>\r\n<td>x</td>\r\n</tr>\r\n<tr>\r\n<td>&nbsp;</td>\r\n"
              "<td>&nbsp;</td>\r\n</tr>\r\n");
    EXPECT_TRUE(Contains(page, "<col width=\"50%\" /><col width=\"50%\" /><tr>"));
    EXPECT_FALSE(Contains(page, "<span"));
}

TEST_F(TextCompareReportTest, ColoursOfTheStyleSheet) {
    CTextCompareDoc* document = Open("a\n", "a\n");
    ASSERT_NE(document, nullptr);
    syntaxColors.SetColor(kColourNumber, 0);
    syntaxColors.SetBold(kColourComment, true);
    comparer.Colors().SetColor(kColorDifferent, 0);
    const std::string page = Page(*document);
    EXPECT_TRUE(Contains(page, ".tk { color:#0000ff; font-weight:bold; }\r\n.tf { color:#800080; }\r\n"
                               ".tc { color:#008000; font-weight:bold; }\r\n.tn { color:0; }\r\n"));
    EXPECT_TRUE(Contains(page, ".tl { color:#c0c0c0; }\r\n.bd { background-color:0; }\r\n"
                               ".bo { background-color:#e0e0ff; }\r\n.bm { background-color:#f0f0f0; }\r\n"
                               ".bt { background-color:#e0ffff; }\r\n.bdd { background-color:#ffc0ff; }\r\n"
                               ".tdd { color:#ff0000; }\r\n//-->"));
}

// A file name holding markup must not turn into markup: the title and the paths are escaped.
TEST_F(TextCompareReportTest, NamesAreWrittenAsText) {
    CTextCompareDoc* document = Open("a\n", "b\n", "<b>&1.txt", "r.txt");
    ASSERT_NE(document, nullptr);
    const std::string page = Page(*document);
    EXPECT_TRUE(Contains(page, "<title>&lt;b&gt;&amp;1.txt : r.txt</title>"));
    EXPECT_TRUE(Contains(page, "/&lt;b&gt;&amp;1.txt</td>"));
    EXPECT_FALSE(Contains(page, "<b>&1"));
}

class ReportDialogTest : public TextCompareReportTest {
protected:
    vltest::FakeProcessWindow window;
};

TEST_F(ReportDialogTest, ChoicesAndTheProposedFileName) {
    CTextCompareDoc* document = Open("a\n", "b\n");
    ASSERT_NE(document, nullptr);
    CTextCompareReportDlg dialog(comparer, *document, host.ui, window);
    EXPECT_EQ(dialog.TitleChoices(), (std::vector<std::string>{"left.cpp : right.cpp", "File Comparison"}));
    EXPECT_EQ(dialog.values.title, "left.cpp : right.cpp");
    ASSERT_EQ(CTextCompareReportDlg::IncludeChoices().size(), 3u);
    EXPECT_STREQ(CTextCompareReportDlg::IncludeChoices()[2], "Just identical");
    EXPECT_EQ(ReportFileName("a.txt : b.txt *"), "a.txt-b.txt *.html");
}

// The title box shows the comparison's title; a report that keeps it must not title the next
// comparison's report after this one, while a title the user typed stays for the next.
TEST_F(ReportDialogTest, TheComparisonsTitleFollowsTheComparison) {
    CTextCompareDoc* first = Open("a\n", "b\n");
    CTextCompareDoc* second = Open("a\n", "c\n", "one.txt", "two.txt");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CTextCompareReportDlg firstDialog(comparer, *first, host.ui, window);
    EXPECT_TRUE(firstDialog.OnCopy());
    CTextCompareReportDlg secondDialog(comparer, *second, host.ui, window);
    EXPECT_EQ(secondDialog.values.title, "one.txt : two.txt");
    secondDialog.values.title = "Release notes";
    EXPECT_TRUE(secondDialog.OnCopy());
    EXPECT_TRUE(Contains(host.ui.clipboard, "<title>Release notes</title>"));
    EXPECT_EQ(CTextCompareReportDlg(comparer, *first, host.ui, window).values.title,
              "Release notes");
}

TEST_F(ReportDialogTest, SaveAsksForTheFileAndWritesUnderTheProcessingWindow) {
    CTextCompareDoc* document = Open("a\nb\n", "a\nc\n");
    ASSERT_NE(document, nullptr);
    CTextCompareReportDlg dialog(comparer, *document, host.ui, window);
    dialog.values.includeLines = kReportJustDifferent;
    host.ui.saveAnswers.push_back(dir / "out.html");
    EXPECT_TRUE(dialog.OnSave());
    const FileDialogRequest& asked = host.ui.dialogs.back();
    EXPECT_EQ(asked.initialPath, "left.cpp-right.cpp.html");
    EXPECT_EQ(asked.filter, "HTML Files (*.html)|*.html|All Files (*.*)|*.*||");
    EXPECT_EQ(asked.defaultExtension, "html");
    EXPECT_EQ(window.title, "Processing");
    EXPECT_EQ(window.text, "Generating report");
    EXPECT_EQ(window.high, 3);
    EXPECT_EQ(window.positions.back(), 1);  // the last row written
    EXPECT_EQ(comparer.Report().Settings().includeLines, kReportJustDifferent);
    const std::string page = vltest::ReadFile(dir / "out.html");
    EXPECT_TRUE(Contains(page, "<td class=\"bd\"><span style=\"background-color:#ffc0ff\">c</span>"));
    EXPECT_FALSE(Contains(page, "<td>a</td>"));

    // A folder that is not there: the user is told, with the system's reason.
    host.ui.saveAnswers.push_back(dir / "none/out.html");
    EXPECT_FALSE(dialog.OnSave());
    ASSERT_FALSE(host.ui.messages.empty());
    EXPECT_TRUE(Contains(host.ui.messages.back().text, "Cannot write the report\n"));
    EXPECT_TRUE(Contains(host.ui.messages.back().text, "No such file or directory"));
    host.ui.saveAnswers.push_back("");  // cancelled
    EXPECT_FALSE(dialog.OnSave());
}

TEST_F(ReportDialogTest, CopyAndPreview) {
    CTextCompareDoc* document = Open("a\n", "b\n");
    ASSERT_NE(document, nullptr);
    std::string preview;
    {
        CTextComparer own(options, syntaxColors);
        CTextCompareReportDlg dialog(own, *document, host.ui, window);
        EXPECT_TRUE(dialog.OnCopy());
        EXPECT_TRUE(host.ui.clipboard.starts_with("<!DOCTYPE HTML PUBLIC"));
        EXPECT_TRUE(Contains(host.ui.clipboard, "#ffc0ff\">b</span></td>"));
        EXPECT_TRUE(dialog.OnPreview());
        EXPECT_TRUE(dialog.OnPreview());
        preview = own.Report().PreviewPath();
        EXPECT_TRUE(preview.ends_with(".html"));
        EXPECT_EQ(host.ui.opened, (std::vector<std::string>{preview, preview}));
        EXPECT_TRUE(Contains(vltest::ReadFile(preview), "#ffc0ff\">b</span></td>"));
    }
    EXPECT_FALSE(std::filesystem::exists(preview));  // removed with the comparer, at exit
}

}  // namespace
}  // namespace vl
