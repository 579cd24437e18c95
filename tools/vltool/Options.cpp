/*
 * Reads a vltool subcommand's words against its option rules, and converts encoding kinds, line
 * ending styles and code pages between text and values. ReadArguments sorts the words into
 * operands and name/value option pairs, and it accepts --help for every subcommand.
 * Arguments::Value then returns the last value given for a name. The parse functions accept either
 * a table name in any letter case or the enum's numeric value, and the name functions read the
 * same tables back.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/CodePages.h"

namespace vltool {
namespace {

using vl::EncodingKind;
using vl::LineEndingStyle;

struct KindEntry {
    EncodingKind kind;
    const char* name;
};
// The accepted numbers come from casting these enum values, not from their position in the table.
constexpr KindEntry kKinds[] = {{EncodingKind::CodePage, "codepage"},
                                {EncodingKind::Uni16Le, "uni16le"},
                                {EncodingKind::Uni16Be, "uni16be"},
                                {EncodingKind::Utf8, "utf8"}};

struct StyleEntry {
    LineEndingStyle style;
    const char* name;
};
constexpr StyleEntry kStyles[] = {
    {LineEndingStyle::Crlf, "crlf"}, {LineEndingStyle::Lf, "lf"}, {LineEndingStyle::Cr, "cr"}};

// Case folding covers ASCII only: 'A' to 'Z' gain 32 and every other byte compares as it is. So
// "UTF8" matches "utf8", while strings of different lengths never match.
bool SameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// The whole text as a decimal number; false for anything else (signs, spaces, overflow).
bool ParseDecimal(std::string_view text, int* number) {
    // A leading digit is required, so "-1", "+1" and " 1" are all refused. from_chars reports
    // overflow as failure, and the end check refuses trailing text such as "3x".
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), *number);
    return failure == std::errc() && end == text.data() + text.size();
}

// Returns the first rule whose name is exactly equal; null means the option is unknown to this
// subcommand.
const OptionRule* FindRule(std::string_view name, const std::vector<OptionRule>& rules) {
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [&](const OptionRule& rule) { return name == rule.name; });
    return found == rules.end() ? nullptr : &*found;
}

}  // namespace

const char kEncodingKindValues[] = "codepage or 0, uni16le or 1, uni16be or 2, utf8 or 3";
const char kLineEndingStyleValues[] = "crlf or 1, lf or 2, cr or 3";

// Searches from the back, so "--write a --write b" yields "b". The result is null when the option
// was never given.
const std::string* Arguments::Value(std::string_view name) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

// out is reset first. On failure it keeps what was gathered before the bad word, and error is
// written only then.
bool ReadArguments(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                   Arguments* out, std::string* error) {
    *out = Arguments{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Every word after "--" is an operand, including words that start with '-'.
        if (arg == "--") {
            out->operands.insert(out->operands.end(), args.begin() + static_cast<long>(i) + 1,
                                 args.end());
            break;
        }
        // A lone "-" is an operand, as it is for most programs.
        if (arg.size() < 2 || arg[0] != '-') {
            out->operands.push_back(arg);
            continue;
        }
        // Only the part before the first '=' is the name, so "--write=a=b" gives the name
        // "--write" and the value "a=b".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // --help is accepted with any rule list without appearing in it. It sets the help flag
        // instead of adding an option entry.
        static const OptionRule kHelp{"--help", nullptr, ""};
        const OptionRule* rule = name == kHelp.name ? &kHelp : FindRule(name, rules);
        if (!rule) {
            *error = "unknown option '" + name + "'";
            return false;
        }
        // A flag is stored with an empty value, so Value returns non-null for it.
        if (!rule->value) {
            if (equals != std::string::npos) {
                *error = "option '" + name + "' takes no value";
                return false;
            }
            if (rule == &kHelp)
                out->help = true;
            else
                out->options.emplace_back(name, "");
        } else if (equals != std::string::npos) {
            out->options.emplace_back(name, arg.substr(equals + 1));
        } else if (i + 1 < args.size()) {
            // The next word becomes the value, even if it starts with '-'.
            out->options.emplace_back(name, args[++i]);
        } else {
            *error = "option '" + name + "' needs a value (" + rule->value + ")";
            return false;
        }
    }
    return true;
}

// For example "UTF8" matches by name, and "3" matches the entry whose enum value is 3. Text that
// matches nothing leaves kind unchanged and returns false.
bool ParseEncodingKind(std::string_view text, EncodingKind* kind) {
    int number = -1;
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (SameLetters(text, kKinds[i].name) ||
            (ParseDecimal(text, &number) && number == static_cast<int>(kKinds[i].kind))) {
            *kind = kKinds[i].kind;
            return true;
        }
    }
    return false;
}

bool ParseLineEndingStyle(std::string_view text, LineEndingStyle* style) {
    int number = -1;
    for (const StyleEntry& entry : kStyles) {
        if (SameLetters(text, entry.name) ||
            (ParseDecimal(text, &number) && number == static_cast<int>(entry.style))) {
            *style = entry.style;
            return true;
        }
    }
    return false;
}

// Values that are not in the table read back as "none".
const char* EncodingKindName(EncodingKind kind) {
    for (const KindEntry& entry : kKinds)
        if (entry.kind == kind) return entry.name;
    return "none";
}

const char* LineEndingStyleName(LineEndingStyle style) {
    for (const StyleEntry& entry : kStyles)
        if (entry.style == style) return entry.name;
    return "unspecified";
}

// The system, OEM and locale alias numbers are taken without consulting IsValidCodePage, and any
// other number must pass it. codePage is written only on success.
bool ParseCodePage(std::string_view text, int* codePage) {
    int number = 0;
    if (!ParseDecimal(text, &number)) return false;
    const bool alias = number == vl::kSystemCodePage || number == vl::kOemCodePage ||
                       number == vl::kLocaleCodePage;
    if (!alias && !vl::IsValidCodePage(number)) return false;
    *codePage = number;
    return true;
}

}  // namespace vltool
