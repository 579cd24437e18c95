/*
 * Builds the HTML report of a text comparison as one string: a head with style rules from the
 * syntax and comparison colours, a summary table, then a table holding both sides row against row.
 * CRowWriter walks every row of both sides in order. It carries each side's parser state and real
 * line number, and writes only the rows the include setting selects. Each cell's text is cut at
 * syntax token starts and at inline difference edges, so every piece sits in the right spans.
 * GenerateToFile builds the page and replaces the target file in one step; GeneratePreview sends
 * the same page to the preview file's path.
 */
#include "textcompare/TextCompareReport.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "framework/ProcessCallback.h"
#include "platform/AtomicFile.h"
#include "platform/CodePages.h"
#include "platform/SystemError.h"
#include "syntax/SyntaxColors.h"
#include "syntax/SyntaxParser.h"
#include "textcompare/StringCompare.h"
#include "textcompare/TextCompareColors.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareObject.h"

namespace vl {

namespace {

// Indexed by RowColorIndex's result; only indexes 1 to 4 give a class, and the head defines these
// classes with the different, trivial, inserted and removed colours.
constexpr const char* kRowClasses[] = {nullptr, "bd", "bt", "bo", "bm"};

// One piece of a cell: spaces and tabs before its first other character keep their width, then
// "<", ">" and "&" become entities.
void AppendPiece(std::string& out, std::string_view piece) {
    size_t i = 0;
    // Each leading space becomes one "&nbsp;" and each leading tab becomes four; for example, "\t
    // x" gives five "&nbsp;" and then the escaped "x".
    for (; i < piece.size() && (piece[i] == ' ' || piece[i] == '\t'); ++i)
        out += piece[i] == ' ' ? "&nbsp;" : "&nbsp;&nbsp;&nbsp;&nbsp;";
    AppendHtmlEscaped(out, piece.substr(i));
}

// A stretch [first, last] of one side's line that differs from the other side.
struct Stretch {
    int first;
    int last;
};

// Writes a cell's text cut at the tokens' starts and the inline differences' edges: a token of a
// coloured kind in its class's span, an inline difference in a span of its colour around that.
void AppendCellText(std::string& out, std::string_view text, const SyntaxBlocks& blocks,
                    const std::vector<Stretch>& stretches, const std::string& inlineColor,
                    std::vector<int>& cuts) {
    if (text.empty()) {
        out += "&nbsp;";
        return;
    }
    const int length = static_cast<int>(text.size());
    // The cuts start with 0 and the length so the whole text is covered; a stretch adds last + 1
    // as its exclusive end. For example, length 10, a token at 4 and a stretch [2,5] give cuts
    // 0,2,4,6,10 and the pieces [0,2), [2,4), [4,6), [6,10).
    cuts.assign({0, length});
    for (const SyntaxBlock& block : blocks) cuts.push_back(block.start);
    for (const Stretch& s : stretches) {
        cuts.push_back(s.first);
        cuts.push_back(s.last + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    size_t block = 0;
    size_t stretch = 0;
    int colour = kColourNormal;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int from = cuts[i];
        const int to = cuts[i + 1];
        // This skips cuts that fall outside the text, and empty pieces left where cuts came
        // together.
        if (from < 0 || to > length || from >= to) continue;
        // The colour is that of the last token starting at or before the piece. Both indexes only
        // move forward, so tokens and stretches must come in ascending order.
        for (; block < blocks.size() && blocks[block].start <= from; ++block)
            colour = blocks[block].colour;
        while (stretch < stretches.size() && stretches[stretch].last < from) ++stretch;
        // A piece differs when the first stretch that does not end before it also starts at or
        // before it.
        const bool differs = stretch < stretches.size() && stretches[stretch].first <= from;
        const char* name = SyntaxColourClass(colour);
        // The inline difference span encloses the token class span, so both close in reverse order
        // below.
        if (differs) out.append("<span style=\"background-color:").append(inlineColor).append("\">");
        if (name) out.append("<span class=\"").append(name).append("\">");
        AppendPiece(out, text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        if (name) out += "</span>";
        if (differs) out += "</span>";
    }
}

// One side's walk through its rows: the parser state and the real line reached.
struct SideWalk {
    explicit SideWalk(const CTextCompareObject* walked) : side(walked) {}
    const CTextCompareObject* side;
    // Parser state handed from each row to the next, so constructs that span rows colour
    // correctly.
    uint32_t state = 0;
    // Number of real rows (not ghost rows) numbered so far; the shown number is this plus one.
    int realLine = 0;
    SyntaxBlocks blocks;
};

class CRowWriter {
public:
    CRowWriter(std::string& page, const CTextCompareReportSource& source,
               const CTextCompareReportSettings& settings, const CTextCompareColors& colors)
        : m_page(page),
          m_source(source),
          m_settings(settings),
          m_inlineColor(HtmlColor(colors.Color(kColorInlineBackground))),
          m_width(DecimalDigits(source.left->LineCount())),
          m_sides{SideWalk(source.left), SideWalk(source.right)} {}

    // Walks every row (the parsers' states run through all of them) and writes those included.
    void Row(int row, bool included) {
        // Inline differences are computed only for written rows when the settings and the
        // document's detail level both ask for them.
        std::vector<STRINGDIFFERENCE> differences;
        if (included && m_settings.inlineDifferences && m_source.lineDetails != 0)
            differences = ShownDifferences(row);
        // Both sides are parsed even for rows left out, so the parser state stays right for the
        // next written row; tokens are kept only for written rows.
        for (int side = 0; side < 2; ++side) Advance(m_sides[side], row, included);
        if (!included) return;
        m_page += "<tr>\r\n";
        for (int side = 0; side < 2; ++side) Cell(side, row, differences);
        m_page += "</tr>\r\n";
    }

private:
    std::vector<STRINGDIFFERENCE> ShownDifferences(int row) const {
        // A detail level of 2 asks for the stretches narrowed to characters.
        auto differences = RowInlineDifferences(*m_source.left, *m_source.right, row,
                                                m_source.methods, m_source.lineDetails == 2);
        const CSyntaxTextLine* left = m_source.left->LineRecord(row);
        const CSyntaxTextLine* right = m_source.right->LineRecord(row);
        // Differences are dropped when either row record is missing or when ShowsInlineDifferences
        // rejects them for the two lengths, so the cells then carry no inline spans.
        if (!left || !right || !ShowsInlineDifferences(differences, left->Length(), right->Length()))
            differences.clear();
        return differences;
    }

    void Advance(SideWalk& walk, int row, bool included) {
        // Tokens are cleared on every row, so a row past this side's end, or any row while
        // highlighting is off, gets no token spans.
        walk.blocks.clear();
        if (row >= walk.side->LineCount()) return;
        if (m_settings.syntaxHighlighting)
            walk.state = walk.side->ParseLineState(walk.state, row, included ? &walk.blocks : nullptr);
    }

    void Cell(int side, int row, const std::vector<STRINGDIFFERENCE>& differences) {
        SideWalk& walk = m_sides[side];
        const CSyntaxTextLine* line = walk.side->LineRecord(row);
        // A ghost row gets a blank number cell and does not count toward the real line numbers.
        const bool ghost = line && (line->Flags() & kLineGhost);
        if (m_settings.lineNumbers) {
            m_page += "<td><span class=\"tl\">";
            if (line && !ghost) {
                const std::string number = std::to_string(walk.realLine + 1);
                AppendPiece(m_page, std::string(static_cast<size_t>(std::max(
                                                    0, m_width - static_cast<int>(number.size()))),
                                                ' ') + number);
            } else {
                m_page += "&nbsp;";
            }
            m_page += "</span></td>\r\n";
        }
        // The count moves on for each real row written, whether or not numbers are shown.
        if (line && !ghost) ++walk.realLine;
        m_page += "<td";
        // A missing row gives -1 and no class; only results 1 to 4 add one.
        const int colour = line ? RowColorIndex(line->Flags(), m_source.highlightIgnored) : -1;
        if (colour > 0 && colour < 5) m_page += std::string(" class=\"") + kRowClasses[colour] + "\"";
        m_page += ">";
        std::vector<Stretch>& stretches = m_stretches;
        stretches.clear();
        for (const STRINGDIFFERENCE& d : differences) {
            // The left cell takes each difference's left edges and the right cell its right edges;
            // a stretch with last before first is empty on that side and is dropped.
            const Stretch s = side == 0 ? Stretch{d.firstLeft, d.lastLeft}
                                        : Stretch{d.firstRight, d.lastRight};
            if (s.last >= s.first) stretches.push_back(s);
        }
        // A missing row is written as empty text, which AppendCellText turns into a single
        // "&nbsp;".
        AppendCellText(m_page, line ? line->Text() : std::string_view(), walk.blocks, stretches,
                       m_inlineColor, m_cuts);
        m_page += "</td>\r\n";
    }

    std::string& m_page;
    const CTextCompareReportSource& m_source;
    const CTextCompareReportSettings& m_settings;
    std::string m_inlineColor;
    int m_width;
    SideWalk m_sides[2];
    // Reused from cell to cell.
    std::vector<int> m_cuts;
    std::vector<Stretch> m_stretches;
};

// A row is different when any compare flag is set; kReportAllLines, or any other value, includes
// every row.
bool Included(uint32_t flags, int includeLines) {
    const bool different = (flags & kLineCompareFlags) != 0;
    if (includeLines == kReportJustDifferent) return different;
    if (includeLines == kReportJustIdentical) return !different;
    return true;
}

// Whether a side holds nothing at all: no row, or one empty row without a line ending (what
// an empty file loads as).
bool HoldsNothing(const CTextCompareObject& side) {
    if (side.LineCount() == 0) return true;
    const CSyntaxTextLine* line = side.LineRecord(0);
    // LineRecord(0) is read only after the count is known to be at least 1.
    return side.LineCount() == 1 && line->FullLength() == 0;
}

}  // namespace

// The source points into the document's side objects, so it stays usable only while the document
// lives.
CTextCompareReportSource ReportSourceOf(const CTextCompareDoc& document) {
    CTextCompareReportSource source;
    source.left = &document.SideObject(0);
    source.right = &document.SideObject(1);
    source.title = document.GetTitle();
    source.leftPath = document.TextRequest().sides[0].path;
    source.rightPath = document.TextRequest().sides[1].path;
    source.differenceCount = document.DifferenceCount();
    source.methods = document.Context().Methods();
    source.lineDetails = document.LineDetailsLevel();
    source.highlightIgnored = document.HighlightIgnored();
    return source;
}

CTextCompareReport::CTextCompareReport(const CSyntaxColors& syntaxColors,
                                       const CTextCompareColors& colors)
    : m_syntaxColors(syntaxColors), m_colors(colors) {}

std::string CTextCompareReport::Build(const CTextCompareReportSource& source,
                                      CProcessCallback* progress,
                                      const std::string& timeText) const {
    // The parts are appended in page order, and the body and html close after the rows.
    std::string page;
    AppendHead(page, source, timeText);
    AppendSummary(page, source, timeText);
    AppendRows(page, source, progress);
    page += "</body>\r\n</html>\r\n";
    return page;
}

void CTextCompareReport::AppendHead(std::string& page, const CTextCompareReportSource& source,
                                    const std::string& timeText) const {
    page += std::string(kHtmlDoctype) + "\r\n<!--Generated by " + kHtmlGenerator + ", " +
            timeText + "-->\r\n<html>\r\n<head>\r\n" + HtmlCharsetMeta(DefaultCodePage()) +
            "\r\n<title>";
    // A non-empty title in the settings replaces the comparison's title in the page title.
    AppendHtmlEscaped(page, m_settings.title.empty() ? source.title : m_settings.title);
    // Cells wrap a line with no blank in it and keep a wrapped line's number at its top: in
    // the fixed table layout such a line would run out of its half over the other side.
    page += "</title>\r\n<style type=\"text/css\">\r\n<!--\r\nbody.hl { background-color:#ffffff; }\r\n"
            ".hl td { vertical-align:top; overflow-wrap:anywhere; word-wrap:break-word; }\r\n";
    // One style rule for each syntax colour from keyword through preprocessor.
    for (int colour = kColourKeyword; colour <= kColourPreprocessor; ++colour)
        page += SyntaxStyleRule(m_syntaxColors, colour) + "\r\n";
    page += ".tl { color:#c0c0c0; }\r\n";
    // Each pair is a class rule's opening and the comparison colour that completes it.
    const struct {
        const char* rule;
        int colour;
    } rows[] = {{".bd { background-color:", kColorDifferent},
                {".bo { background-color:", kColorInserted},
                {".bm { background-color:", kColorRemoved},
                {".bt { background-color:", kColorTrivial},
                {".bdd { background-color:", kColorInlineBackground},
                {".tdd { color:", kColorInlineText}};
    for (const auto& row : rows) page += row.rule + HtmlColor(m_colors.Color(row.colour)) + "; }\r\n";
    page += "//-->\r\n</style>\r\n</head>\r\n<body class=\"hl\">\r\n";
}

void CTextCompareReport::AppendSummary(std::string& page, const CTextCompareReportSource& source,
                                       const std::string& timeText) const {
    page +=
        "<table border=0 bgcolor=#c0c0c0 cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n"
        "<td>\r\n<table width=100% bgcolor=#ffffcc border=0 cellpadding=0 cellspacing=4 "
        "style='font-family:courier new, helvetica, sans-serif; font-size:9pt'>\r\n<tr>\r\n"
        "<td><b>File Comparison:</td>\r\n<td>";
    AppendHtmlEscaped(page, source.title);
    page += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Left File:</b></td>\r\n<td>";
    AppendHtmlEscaped(page, source.leftPath);
    page += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Right File:</b></td>\r\n<td>";
    AppendHtmlEscaped(page, source.rightPath);
    page += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Result:</b></td>\r\n<td>";
    page += source.differenceCount > 0 ? std::to_string(source.differenceCount) + " Differences"
                                       : std::string("Identical");
    page += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Producted:</b></td>\r\n<td>" + timeText +
            "</td>\r\n</tr>\r\n</table>\r\n</td>\r\n</tr>\r\n</table>\r\n<br>\r\n";
}

void CTextCompareReport::AppendRows(std::string& page, const CTextCompareReportSource& source,
                                    CProcessCallback* progress) const {
    // When both sides hold nothing, the page gets only the word "Empty" and no table.
    if (HoldsNothing(*source.left) && HoldsNothing(*source.right)) {
        page += "Empty";
        return;
    }
    // Rows are counted on the left side; Advance skips rows past the right side's end, and Cell
    // writes an empty cell when a row has no record.
    const int rows = source.left->LineCount();
    if (m_settings.lineNumbers) {
        // The number columns are as many em wide as the row count has digits; for example, 1200
        // rows give "4em".
        const std::string width = std::to_string(DecimalDigits(rows)) + "em";
        page +=
            "<table border=0 bgcolor='#c0c0c0' cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n"
            "<td>\r\n<table width=100% bgcolor='#ffffff' cellpadding=0 cellspacing=0 border=0 "
            "style=\"table-layout: fixed;color:#000000;font-family:courier new, helvetica, "
            "sans-serif; font-size:8pt\">\r\n<col style=\"width:" + width +
            ";text-align:right;\" /><col width=\"50%\" /><col style=\"width:" + width +
            ";text-align:right;\" /><col width=\"50%\" />";
    } else {
        page +=
            "<table border=0 bgcolor=\"#c0c0c0\" cellpadding=0 cellspacing=1 width=100%>\r\n"
            "<tr>\r\n<td>\r\n<table width=100% bgcolor=\"#ffffff\" cellpadding=0 cellspacing=0 "
            "border=0 style='table-layout: fixed;color:#000000;font-family:courier new, "
            "helvetica, sans-serif; font-size:8pt'>\r\n<col width=\"50%\" /><col width=\"50%\" />";
    }
    if (progress) {
        progress->Begin();
        progress->SetRange(0, rows);
        progress->SetText("Generating report");
    }
    CRowWriter writer(page, source, m_settings, m_colors);
    // start marks where the rows begin in the page, and it is passed to ReserveForRest on each
    // row.
    const size_t start = page.size();
    for (int row = 0; row < rows; ++row) {
        ReserveForRest(page, start, row, rows);
        // Only the left row's flags decide whether a row is written.
        const bool included = Included(source.left->LineRecord(row)->Flags(), m_settings.includeLines);
        writer.Row(row, included);
        // The progress position moves only on written rows.
        if (included && progress) progress->SetPos(row);
    }
    if (progress) progress->End();
    page += "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n";
}

bool CTextCompareReport::GenerateToFile(const std::string& path,
                                        const CTextCompareReportSource& source,
                                        CProcessCallback* progress, std::string* error) const {
    const std::string page = Build(source, progress, HtmlTimeText());
    // A whole new file or the old one untouched, and never a FIFO or device written into.
    errno = 0;
    if (ReplaceFileAtomically(path, page)) return true;
    if (error) *error = SystemErrorText(errno ? errno : EIO);
    return false;
}

bool CTextCompareReport::GeneratePreview(const CTextCompareReportSource& source,
                                         CProcessCallback* progress, std::string* error) {
    const std::string& path = m_preview.Path();
    // An empty preview path means no preview file could be made; the reason comes from errno, or
    // EIO when errno is unset.
    if (path.empty()) {
        if (error) *error = SystemErrorText(errno ? errno : EIO);
        return false;
    }
    return GenerateToFile(path, source, progress, error);
}

}  // namespace vl
