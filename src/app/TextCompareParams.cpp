#include "app/TextCompareParams.h"

#include "app/ShellScript.h"
#include "app/TextCompareOptions.h"

namespace vl {

namespace {

struct MethodWord {
    uint32_t bit;
    const char* shortWord;
    const char* longWord;
};

// In the order a command line lists them.
constexpr MethodWord kMethodWords[] = {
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

CTextCompareParams::CTextCompareParams() : CTextCompareParams(CTextCompareOptions()) {}

CTextCompareParams::CTextCompareParams(const CTextCompareOptions& defaults)
    : CCompareParams(kText), options(defaults.defaultMethods) {}

std::unique_ptr<CCompareParams> CTextCompareParams::Clone() const {
    return std::make_unique<CTextCompareParams>(*this);
}

bool CTextCompareParams::SameOptions(const CCompareParams& other) const {
    const auto& text = static_cast<const CTextCompareParams&>(other);
    return options == text.options && pattern == text.pattern;
}

void CTextCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:t" : " /type:text";
    std::string words;
    for (const MethodWord& word : kMethodWords) {
        if (!(options & word.bit)) continue;
        if (!words.empty()) words += '|';
        words += abbreviated ? word.shortWord : word.longWord;
    }
    if (!words.empty()) line += (abbreviated ? " /m:" : " /method:") + ShellQuote(words);
    if (!pattern.empty())
        line += (abbreviated ? " /f:" : " /filter:") +
                ShellQuote((abbreviated ? "re=" : "regexp=") + pattern);
}

}  // namespace vl
