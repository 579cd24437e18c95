#include "app/OptionWords.h"

#include "app/ShellScript.h"

namespace vl {

std::string JoinOptionWords(std::span<const OptionWord> table, uint32_t bits, bool abbreviated) {
    std::string words;
    for (const OptionWord& word : table) {
        if (!(bits & word.bit)) continue;
        if (!words.empty()) words += '|';
        words += abbreviated ? word.shortWord : word.longWord;
    }
    return words;
}

void AppendQuotedOption(std::string& line, const char* shortName, const char* longName,
                        const std::string& value, bool abbreviated) {
    if (value.empty()) return;
    line += " /";
    line += abbreviated ? shortName : longName;
    line += ':';
    line += ShellQuote(value);
}

}  // namespace vl
