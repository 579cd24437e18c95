#pragma once
// A request to compare two text files.

#include <cstdint>
#include <span>
#include <string>

#include "framework/CompareParams.h"
#include "framework/OptionWords.h"
#include "textcompare/TextMethods.h"

namespace vl {

// The command line's words of the methods bits, in the order a command line lists them.
std::span<const OptionWord> TextMethodWords();

class CTextCompareParams : public CCompareParams {
public:
    // A new request: the given methods word (the program's defaults) and an empty pattern.
    explicit CTextCompareParams(uint32_t methods = kDefaultTextMethods);

    std::unique_ptr<CCompareParams> Clone() const override;

    uint32_t options;     // methods word
    std::string pattern;  // lines matching it are ignored while the pattern bit is set

protected:
    bool SameOptions(const CCompareParams& other) const override;
    void AppendKindOptions(std::string& line, bool abbreviated) const override;
};

}  // namespace vl
