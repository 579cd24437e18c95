#pragma once
// The option reader of every vltool subcommand, GNU style: options may stand before, between or
// after the operands; "--name value" and "--name=value" both give a value; "--" ends the options,
// so that an operand may start with a dash. A repeated option keeps its last value.
//
// Also the values more than one subcommand takes: encoding kinds and line-ending styles by name or
// by their stored numbers, and code page numbers.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/EncodingKind.h"

namespace vltool {

struct OptionRule {
    const char* name;         // with its dashes: "--codepage"
    const char* value;        // the value's name in the usage ("N"); nullptr for a flag
    const char* description;  // one line for --help
};

struct Arguments {
    std::vector<std::pair<std::string, std::string>> options;  // as given; a flag's value is ""
    std::vector<std::string> operands;
    bool help = false;

    // The last value given for the option, or nullptr when it was not given.
    const std::string* Value(std::string_view name) const;
    bool Has(std::string_view name) const { return Value(name) != nullptr; }
};

// Reads `args` against the options a subcommand takes (--help is always known). False with the
// reason in `error` for an unknown option, a missing value, or a value given to a flag.
[[nodiscard]] bool ReadArguments(const std::vector<std::string>& args,
                                 const std::vector<OptionRule>& rules, Arguments* out,
                                 std::string* error);

// codepage, uni16le, uni16be, utf8, or 0 to 3; any letter case.
[[nodiscard]] bool ParseEncodingKind(std::string_view text, vl::EncodingKind* kind);
// crlf, lf, cr, or 1 to 3; any letter case.
[[nodiscard]] bool ParseLineEndingStyle(std::string_view text, vl::LineEndingStyle* style);
// The names the parsers accept, and what a refusal lists.
const char* EncodingKindName(vl::EncodingKind kind);         // "none" for None
const char* LineEndingStyleName(vl::LineEndingStyle style);  // "unspecified" for Unspecified
extern const char kEncodingKindValues[];
extern const char kLineEndingStyleValues[];
// A code page number this system can convert, or one of the aliases 0, 1 and 3.
[[nodiscard]] bool ParseCodePage(std::string_view text, int* codePage);

}  // namespace vltool
