/*
 * Handles the command-line option syntax. It decides whether an argument is an option and strips
 * its prefix. It also converts between a bit mask and a "|"-separated list of words taken from an
 * OptionWord table, in short or long form.
 */
#include "framework/OptionWords.h"

#include "framework/ShellScript.h"

namespace vl {

namespace {

// Words that make an argument starting with "/" an option rather than an absolute path.
bool IsGrammarWord(std::string_view word) {
    static constexpr std::string_view kWords[] = {
        "?", "help",   "h", "compare", "c", "edit",   "e", "readonly", "ro",
        "type", "t", "method", "m", "filter",  "f", "option", "o", "dde"};
    for (std::string_view grammarWord : kWords)
        if (word == grammarWord) return true;
    return false;
}

}  // namespace

bool SplitCommandLineOption(const std::string& argument, std::string* option) {
    if (argument.starts_with("--")) {
        *option = argument.substr(2);
        return true;
    }
    if (argument.starts_with("-")) {
        *option = argument.substr(1);
        return true;
    }
    // "--x" and "-x" both give "x"; "/c:file" gives "c:file" because "c" is a grammar word, while
    // "/usr/file" is an absolute path.
    if (!argument.starts_with("/")) return false;
    std::string_view rest = std::string_view(argument).substr(1);
    // Without a colon, find returns npos and the whole rest is checked as the word.
    if (!IsGrammarWord(rest.substr(0, rest.find(':')))) return false;
    *option = std::string(rest);
    return true;
}

uint32_t ParseOptionWords(std::span<const OptionWord> table, std::string_view list) {
    uint32_t bits = 0;
    size_t start = 0;
    // Using <= processes the item after the last "|": for "a|b", items "a" (0..1) and "b" (2..3)
    // are read, then start becomes 4 and the loop ends.
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view item = list.substr(start, end - start);
        for (const OptionWord& word : table)
            if (item == word.shortWord || item == word.longWord) bits |= word.bit;
        start = end + 1;
    }
    return bits;
}

std::string JoinOptionWords(std::span<const OptionWord> table, uint32_t bits, bool abbreviated) {
    std::string words;
    // Words come out in table order, whatever order the bits were set in.
    for (const OptionWord& word : table) {
        if (!(bits & word.bit)) continue;
        if (!words.empty()) words += '|';
        words += abbreviated ? word.shortWord : word.longWord;
    }
    return words;
}

void AppendQuotedOption(std::string& line, const char* shortName, const char* longName,
                        const std::string& value, bool abbreviated) {
    // An empty value adds nothing; otherwise " /name:" is appended followed by the quoted value.
    if (value.empty()) return;
    line += " /";
    line += abbreviated ? shortName : longName;
    line += ':';
    line += ShellQuote(value);
}

}  // namespace vl
