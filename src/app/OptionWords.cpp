/*
 * Holds the word tables for text methods, folder methods and folder options, and converts between
 * bit words and "|"-joined word lists. Joining walks a table in its own order and uses either the
 * short or the long word of each row. Parsing accepts either form. AppendQuotedOption puts a
 * non-empty list on a command line as a shell-quoted option.
 */
#include "app/OptionWords.h"

#include "app/CommandOptions.h"
#include "app/ShellScript.h"
#include "app/TextCompareOptions.h"
#include "folder/FolderCompareOptions.h"

namespace vl {

namespace {

constexpr OptionWord kTextMethodWords[] = {
    {kTextIgnoreAllSpace, "ias", "ignoreallspace"},
    {kTextIgnoreSpaceDifferences, "isd", "ignorespacedifferences"},
    {kTextIgnoreTabExpansion, "ite", "ignoretabexpansion"},
    {kTextIgnoreLeadingSpace, "ils", "ignoreleadingspace"},
    {kTextIgnoreTrailingSpace, "its", "ignoretrailingspace"},
    {kTextIgnoreCase, "icc", "ignorecase"},
    {kTextIgnoreLineEndings, "ieol", "ignorelineendings"},
    {kTextIgnoreBlankLines, "ibl", "ignoreblanklines"},
    {kTextIgnoreComments, "icm", "ignorecomments"},
    {kTextIgnoreRegExp, "ire", "ignoreregexp"},
};

constexpr OptionWord kFolderMethodWords[] = {
    {kFolderMethodTime, "lmt", "lmtime"},
    {kFolderMethodSize, "size", "size"},
    {kFolderMethodAttributes, "attr", "attributes"},
    {kFolderMethodVersion, "ver", "version"},
    {kFolderMethodCrc, "crc", "crc32"},
    {kFolderMethodBinary, "bin", "binary"},
    {kFolderMethodText, "txt", "text"},
    {kFolderMethodType, "type", "type"},
};

constexpr OptionWord kFolderOptionWords[] = {
    {kFolderOptionIgnoreSubfolders, "isf", "ignoresubfolders"},
    {kFolderOptionAutoScanSubfolders, "assf", "autoscansubfolders"},
    {kFolderOptionIgnoreSubfolderDifferences, "isfd", "ignoresubfolderdifferences"},
};

}  // namespace

std::span<const OptionWord> TextMethodWords() {
    return kTextMethodWords;
}

std::span<const OptionWord> FolderMethodWords() {
    return kFolderMethodWords;
}

std::span<const OptionWord> FolderOptionWords() {
    return kFolderOptionWords;
}

// Splits list at "|" and ORs in the bit of each item that exactly equals a short or long word.
// Unknown and empty items add nothing. For example, "lmt|size" with the folder method table gives
// the time bit plus the size bit.
uint32_t ParseOptionWords(std::span<const OptionWord> table, std::string_view list) {
    uint32_t bits = 0;
    size_t start = 0;
    // Using "<=" lets the item after the last "|" be read, and an empty list runs once with an
    // empty item. After the final item, start becomes size()+1, which ends the loop.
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
    for (const OptionWord& word : table) {
        // Bits with no row in the table are dropped, and words come out in table order rather than
        // bit order.
        if (!(bits & word.bit)) continue;
        if (!words.empty()) words += '|';
        words += abbreviated ? word.shortWord : word.longWord;
    }
    return words;
}

void AppendQuotedOption(std::string& line, const char* shortName, const char* longName,
                        const std::string& value, bool abbreviated) {
    // An empty value writes nothing, so a zero bit word leaves no option on the line at all.
    if (value.empty()) return;
    line += " /";
    line += abbreviated ? shortName : longName;
    line += ':';
    line += ShellQuote(value);
}

}  // namespace vl
