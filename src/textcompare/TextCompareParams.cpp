/*
 * Describes a text comparison request and spells it back as command-line options. A table pairs
 * each methods bit with a short and a long word. AppendKindOptions writes the type, then the
 * methods word through JoinOptionWords with that table, then a filter option only when a pattern
 * is set. Each option comes in abbreviated or full form.
 */
#include "textcompare/TextCompareParams.h"

namespace vl {

namespace {

// Each entry is a methods bit, its abbreviated word, then its full word.
constexpr OptionWord kTextMethodWords[] = {
    {kTextIgnoreAllSpace, "ias", "ignoreallspace"},
    {kTextIgnoreSpaceDifferences, "isd", "ignorespacedifferences"},
    {kTextIgnoreTabExpansion, "ite", "ignoretabexpansion"},
    {kTextIgnoreLeadingSpace, "ils", "ignoreleadingspace"},
    {kTextIgnoreTrailingSpace, "its", "ignoretrailingspace"},
    {kTextIgnoreCase, "icc", "ignorecase"},
    {kTextIgnoreLineEndings, "ieol", "ignorelineendings"},
    {kTextIgnoreBlankLines, "ibl", "ignoreblanklines"},
    {kTextIgnoreComments, "icm", "ignorecomments"},
    {kTextIgnoreRegExp, "ire", "ignoreregexp"},
};

}  // namespace

std::span<const OptionWord> TextMethodWords() {
    return kTextMethodWords;
}

CTextCompareParams::CTextCompareParams(uint32_t methods) : CCompareParams(kText), options(methods) {}

std::unique_ptr<CCompareParams> CTextCompareParams::Clone() const {
    return std::make_unique<CTextCompareParams>(*this);
}

bool CTextCompareParams::SameOptions(const CCompareParams& other) const {
    // The cast takes other to be a text request; nothing here checks its kind.
    const auto& text = static_cast<const CTextCompareParams&>(other);
    // Two requests match only when both the methods word and the pattern are equal, so a different
    // pattern counts even while the pattern bit is clear.
    return options == text.options && pattern == text.pattern;
}

void CTextCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:t" : " /type:text";
    AppendQuotedOption(line, "m", "method",
                       JoinOptionWords(TextMethodWords(), options, abbreviated), abbreviated);
    // With pattern "x", the abbreviated form adds option "f" with "re=x" and the full form adds
    // "filter" with "regexp=x"; with no pattern, no filter option is written.
    if (!pattern.empty())
        AppendQuotedOption(line, "f", "filter", (abbreviated ? "re=" : "regexp=") + pattern,
                           abbreviated);
}

}  // namespace vl
