#pragma once
// Option words that a command line writes for a bit set: each set bit gives its short or long
// word, joined by "|".

#include <cstdint>
#include <span>
#include <string>

namespace vl {

struct OptionWord {
    uint32_t bit;
    const char* shortWord;
    const char* longWord;
};

// The words of the set bits in table order, joined by "|"; empty when none is set.
std::string JoinOptionWords(std::span<const OptionWord> table, uint32_t bits, bool abbreviated);

// Appends " /<name>:'<value>'" (short or long option name) when the value is not empty.
void AppendQuotedOption(std::string& line, const char* shortName, const char* longName,
                        const std::string& value, bool abbreviated);

}  // namespace vl
