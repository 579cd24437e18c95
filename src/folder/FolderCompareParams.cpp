/*
 * Gives a folder request its command line form and its comparison with another request. The method
 * and option words come from two tables, each entry a bit with its short word and its long word.
 */
#include "folder/FolderCompareParams.h"

#include "folder/FilterText.h"

namespace vl {

namespace {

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

std::span<const OptionWord> FolderMethodWords() {
    return kFolderMethodWords;
}

std::span<const OptionWord> FolderOptionWords() {
    return kFolderOptionWords;
}

// The filter side of the request is reset to its defaults once the bases are built, whatever the
// arguments.
CFolderCompareParams::CFolderCompareParams(uint32_t methods, uint32_t folderOptions)
    : CCompareParams(kFolder), method(methods), options(folderOptions) {
    CFileFiltersEx::SetDefaults();
}

std::unique_ptr<CCompareParams> CFolderCompareParams::Clone() const {
    return std::make_unique<CFolderCompareParams>(*this);
}

// The cast is unchecked, so `other` must be a folder request. Two requests are equal when their
// options, methods and filter sets all match.
bool CFolderCompareParams::SameOptions(const CCompareParams& other) const {
    const auto& folder = static_cast<const CFolderCompareParams&>(other);
    return options == folder.options && method == folder.method && Equals(folder);
}

// Appends the kind, then the methods, the filters and the options, in that order. `abbreviated`
// picks " /t:f" over " /type:folder" and the short option names.
void CFolderCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:f" : " /type:folder";
    AppendQuotedOption(line, "m", "method",
                       JoinOptionWords(FolderMethodWords(), method, abbreviated), abbreviated);
    AppendQuotedOption(line, "f", "filter", FormatCommandLineFilterItems(*this, abbreviated),
                       abbreviated);
    AppendQuotedOption(line, "o", "option",
                       JoinOptionWords(FolderOptionWords(), options, abbreviated), abbreviated);
}

}  // namespace vl
