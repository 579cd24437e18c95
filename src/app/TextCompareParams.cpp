/*
 * Makes text comparison requests. A new request takes its methods word from the given defaults and
 * has an empty pattern; Clone copies every field. SameOptions compares the methods word and the
 * pattern, and AppendKindOptions writes them as the type, method and filter options.
 */
#include "app/TextCompareParams.h"

#include "app/OptionWords.h"
#include "textcompare/TextCompareOptions.h"

namespace vl {

CTextCompareParams::CTextCompareParams() : CTextCompareParams(CTextCompareOptions()) {}

CTextCompareParams::CTextCompareParams(const CTextCompareOptions& defaults)
    : CCompareParams(kText), options(defaults.defaultMethods) {}

std::unique_ptr<CCompareParams> CTextCompareParams::Clone() const {
    return std::make_unique<CTextCompareParams>(*this);
}

bool CTextCompareParams::SameOptions(const CCompareParams& other) const {
    // other must be a CTextCompareParams; static_cast does not check.
    const auto& text = static_cast<const CTextCompareParams&>(other);
    return options == text.options && pattern == text.pattern;
}

void CTextCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:t" : " /type:text";
    AppendQuotedOption(line, "m", "method",
                       JoinOptionWords(TextMethodWords(), options, abbreviated), abbreviated);
    // An empty pattern writes no filter option; otherwise the pattern ^# gives the value re=^#
    // (abbreviated) or regexp=^#.
    if (!pattern.empty())
        AppendQuotedOption(line, "f", "filter", (abbreviated ? "re=" : "regexp=") + pattern,
                           abbreviated);
}

}  // namespace vl
