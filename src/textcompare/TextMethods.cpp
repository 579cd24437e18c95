/*
 * Keeps the whitespace bits of a methods word consistent, both when one bit is flipped by
 * ToggleTextMethod and when a word is rebuilt from a methods page. A page goes from word to boxes
 * with ChecksFromMethods and greys boxes out with EnabledMethodBoxes. On OK, AcceptMethodsPage
 * turns the boxes back into a word with MethodsFromChecks. That step ignores greyed-out boxes, so
 * the word holds at most one wide whitespace bit and no narrow bit beside it.
 */
#include "textcompare/TextMethods.h"

#include "platform/SettingsRecentList.h"

namespace vl {

bool ToggleTextMethod(uint32_t* methods, uint32_t bit, const std::string& pattern) {
    uint32_t word = *methods;
    switch (bit) {
    case kTextIgnoreAllSpace:
    case kTextIgnoreSpaceDifferences:
        // Switching a wide method on clears the whole low half; for example, 0x20018 with 0x1
        // becomes 0x20001. Switching it off clears only its own bit.
        word = (word & bit) ? word & ~bit : (word & ~kTextLowMethods) | bit;
        break;
    case kTextIgnoreTabExpansion:
    case kTextIgnoreLeadingSpace:
    case kTextIgnoreTrailingSpace:
        // A narrow method switched on clears both wide bits but keeps the other narrow ones; for
        // example, 0x6 with 0x8 becomes 0xC.
        word = (word & bit) ? word & ~bit
                            : (word & ~(kTextIgnoreAllSpace | kTextIgnoreSpaceDifferences)) | bit;
        break;
    case kTextIgnoreRegExp:
        // An empty pattern refuses the toggle whether the bit is set or not, and *methods is left
        // as it was.
        if (pattern.empty()) return false;
        word ^= bit;
        break;
    case kTextIgnoreCase:
    case kTextIgnoreLineEndings:
    case kTextIgnoreBlankLines:
    case kTextIgnoreComments:
        word ^= bit;
        break;
    // A bit outside the ten, or several bits at once, is refused with the word unchanged.
    default:
        return false;
    }
    *methods = word;
    return true;
}

TextMethodChecks ChecksFromMethods(uint32_t methods) {
    const auto has = [methods](uint32_t bit) { return (methods & bit) != 0; };
    TextMethodChecks checks;
    checks.allWhitespace = has(kTextIgnoreAllSpace);
    checks.whitespaceDifferences = has(kTextIgnoreSpaceDifferences);
    checks.leadingWhitespace = has(kTextIgnoreLeadingSpace);
    checks.trailingWhitespace = has(kTextIgnoreTrailingSpace);
    checks.tabExpansion = has(kTextIgnoreTabExpansion);
    checks.blankLines = has(kTextIgnoreBlankLines);
    checks.ignoreCase = has(kTextIgnoreCase);
    checks.comments = has(kTextIgnoreComments);
    checks.lineEndings = has(kTextIgnoreLineEndings);
    checks.regExp = has(kTextIgnoreRegExp);
    return checks;
}

TextMethodEnables EnabledMethodBoxes(const TextMethodChecks& checks) {
    TextMethodEnables enables;
    // All-whitespace greys out the other four whitespace boxes, and space differences greys out
    // the three narrow ones.
    enables.whitespaceDifferences = !checks.allWhitespace;
    const bool narrow = !checks.allWhitespace && !checks.whitespaceDifferences;
    enables.leadingWhitespace = narrow;
    enables.trailingWhitespace = narrow;
    enables.tabExpansion = narrow;
    enables.pattern = checks.regExp;
    return enables;
}

uint32_t MethodsFromChecks(const TextMethodChecks& checks) {
    uint32_t methods = 0;
    // The else-if chain gives the wide boxes precedence, so any narrow boxes still checked
    // underneath them are dropped.
    if (checks.allWhitespace) {
        methods = kTextIgnoreAllSpace;
    } else if (checks.whitespaceDifferences) {
        methods = kTextIgnoreSpaceDifferences;
    } else {
        if (checks.tabExpansion) methods |= kTextIgnoreTabExpansion;
        if (checks.leadingWhitespace) methods |= kTextIgnoreLeadingSpace;
        if (checks.trailingWhitespace) methods |= kTextIgnoreTrailingSpace;
    }
    if (checks.blankLines) methods |= kTextIgnoreBlankLines;
    if (checks.ignoreCase) methods |= kTextIgnoreCase;
    if (checks.comments) methods |= kTextIgnoreComments;
    if (checks.lineEndings) methods |= kTextIgnoreLineEndings;
    if (checks.regExp) methods |= kTextIgnoreRegExp;
    return methods;
}

TextMethodsChoice AcceptMethodsPage(const TextMethodChecks& checks, const std::string& typed,
                                    const std::string& previous, CSettingsRecentList* recent) {
    // The pattern starts as the previous one and is replaced by the typed text whenever the
    // pattern box is checked, even if that text is empty; only text that is not empty is added to
    // the recent list.
    TextMethodsChoice choice{MethodsFromChecks(checks), previous};
    if (checks.regExp) {
        choice.pattern = typed;
        if (recent && !typed.empty()) recent->Add(typed);
    }
    return choice;
}

}  // namespace vl
