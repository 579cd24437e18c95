#pragma once
// The methods word of a text comparison: ten "ignore" bits that say which differences do not
// count. The same bits travel in requests, command lines, comparison files and the settings. This
// header also holds the rules by which the commands and the methods pages change a word, as plain
// functions, so that every way of setting it keeps the whitespace group consistent.
//
//     uint32_t methods = kDefaultTextMethods;
//     ToggleTextMethod(&methods, kTextIgnoreCase, pattern);

#include <cstdint>
#include <string>

namespace vl {

class CSettingsRecentList;

// Bits of a text comparison methods word; all others are 0.
enum : uint32_t {
    kTextIgnoreAllSpace = 0x1,
    kTextIgnoreSpaceDifferences = 0x2,
    kTextIgnoreTabExpansion = 0x4,
    kTextIgnoreLeadingSpace = 0x8,
    kTextIgnoreTrailingSpace = 0x10,
    kTextIgnoreCase = 0x10000,
    kTextIgnoreLineEndings = 0x20000,
    kTextIgnoreBlankLines = 0x40000,
    kTextIgnoreComments = 0x80000,
    kTextIgnoreRegExp = 0x100000,
};
// The methods of a new text comparison until the user chooses others.
constexpr uint32_t kDefaultTextMethods = kTextIgnoreLineEndings;
// The whitespace group, and the low half of the word that its exclusive members clear.
constexpr uint32_t kTextWhitespaceGroup = 0x1F;
constexpr uint32_t kTextLowMethods = 0xFFFF;

// Flips one method of an open comparison. The two wide whitespace methods clear the rest of the
// group when they are switched on, and the three narrow ones clear the wide ones. The pattern
// method cannot be switched on without a pattern: the word stays as it is and the result is
// false, and the caller opens the comparison's methods page instead.
bool ToggleTextMethod(uint32_t* methods, uint32_t bit, const std::string& pattern);

// The check boxes of a methods page, in the order the page shows them.
struct TextMethodChecks {
    bool allWhitespace = false;
    bool whitespaceDifferences = false;
    bool leadingWhitespace = false;
    bool trailingWhitespace = false;
    bool tabExpansion = false;
    bool blankLines = false;
    bool ignoreCase = false;
    bool comments = false;
    bool lineEndings = false;
    bool regExp = false;

    bool operator==(const TextMethodChecks&) const = default;
};

// Which boxes of a methods page can be changed while the page shows `checks`; the others are
// greyed out.
struct TextMethodEnables {
    bool whitespaceDifferences = true;
    bool leadingWhitespace = true;
    bool trailingWhitespace = true;
    bool tabExpansion = true;
    bool pattern = true;  // the pattern box

    bool operator==(const TextMethodEnables&) const = default;
};

TextMethodChecks ChecksFromMethods(uint32_t methods);
TextMethodEnables EnabledMethodBoxes(const TextMethodChecks& checks);
// The word a page's OK gives: greyed-out whitespace boxes do not count, whatever they show.
uint32_t MethodsFromChecks(const TextMethodChecks& checks);

// What a methods page's OK stores: the word from the boxes, and the pattern typed only while its
// box is checked (the comparison's own pattern is kept otherwise). A pattern stored that is not
// empty joins the recent patterns.
struct TextMethodsChoice {
    uint32_t methods = 0;
    std::string pattern;
};
TextMethodsChoice AcceptMethodsPage(const TextMethodChecks& checks, const std::string& typed,
                                    const std::string& previous, CSettingsRecentList* recent);

}  // namespace vl
