#pragma once
// A request to compare two text files.

#include <cstdint>
#include <span>
#include <string>

#include "framework/CompareParams.h"
#include "framework/OptionWords.h"

namespace vl {

// Bits of a text comparison methods word. The same values travel in requests, command lines,
// comparison files and settings.
constexpr uint32_t kTextIgnoreAllSpace = 0x1;
constexpr uint32_t kTextIgnoreSpaceDifferences = 0x2;
constexpr uint32_t kTextIgnoreTabExpansion = 0x4;
constexpr uint32_t kTextIgnoreLeadingSpace = 0x8;
constexpr uint32_t kTextIgnoreTrailingSpace = 0x10;
constexpr uint32_t kTextIgnoreCase = 0x10000;
constexpr uint32_t kTextIgnoreLineEndings = 0x20000;
constexpr uint32_t kTextIgnoreBlankLines = 0x40000;
constexpr uint32_t kTextIgnoreComments = 0x80000;
constexpr uint32_t kTextIgnoreRegExp = 0x100000;
// The methods of a new text comparison until the user chooses others.
constexpr uint32_t kDefaultTextMethods = kTextIgnoreLineEndings;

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
