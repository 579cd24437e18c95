#pragma once
// Option words of the command line for a bit set: each set bit has a short and a long word, and
// a list joins them with "|". Reading a command line and writing one use the same tables; each
// request kind keeps its own tables beside its record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vl {

struct OptionWord {
    uint32_t bit;
    const char* shortWord;
    const char* longWord;
};

// The bits of the short or long words in a "|"-separated list; unknown words add nothing.
uint32_t ParseOptionWords(std::span<const OptionWord> table, std::string_view list);

// The words of the set bits in table order, joined by "|"; empty when none is set.
std::string JoinOptionWords(std::span<const OptionWord> table, uint32_t bits, bool abbreviated);

// Whether an argument is an option of the program's command line, and then its text without the
// leading "-", "--" or "/". An argument starting with "/" is an option only when its word (up to
// a ":") is one of the grammar's, since absolute paths start with "/" too.
bool SplitCommandLineOption(const std::string& argument, std::string* option);

// Appends " /<name>:'<value>'" (short or long option name) when the value is not empty.
void AppendQuotedOption(std::string& line, const char* shortName, const char* longName,
                        const std::string& value, bool abbreviated);

}  // namespace vl
