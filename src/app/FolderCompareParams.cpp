#include "app/FolderCompareParams.h"

#include "app/CommandOptions.h"
#include "app/FolderCompareOptions.h"
#include "app/FolderCompareOptionsEx.h"
#include "app/ShellScript.h"
#include "folder/FilterText.h"

namespace vl {

namespace {

struct Word {
    uint32_t bit;
    const char* shortWord;
    const char* longWord;
};

// In the order a command line lists them.
constexpr Word kMethodWords[] = {
    {kFolderMethodTime, "lmt", "lmtime"},
    {kFolderMethodSize, "size", "size"},
    {kFolderMethodAttributes, "attr", "attributes"},
    {kFolderMethodVersion, "ver", "version"},
    {kFolderMethodCrc, "crc", "crc32"},
    {kFolderMethodBinary, "bin", "binary"},
    {kFolderMethodText, "txt", "text"},
    {kFolderMethodType, "type", "type"},
};

constexpr Word kOptionWords[] = {
    {kFolderOptionIgnoreSubfolders, "isf", "ignoresubfolders"},
    {kFolderOptionAutoScanSubfolders, "assf", "autoscansubfolders"},
    {kFolderOptionIgnoreSubfolderDifferences, "isfd", "ignoresubfolderdifferences"},
};

template <size_t N>
std::string JoinWords(const Word (&table)[N], uint32_t bits, bool abbreviated) {
    std::string words;
    for (const Word& word : table) {
        if (!(bits & word.bit)) continue;
        if (!words.empty()) words += '|';
        words += abbreviated ? word.shortWord : word.longWord;
    }
    return words;
}

}  // namespace

CFolderCompareParams::CFolderCompareParams()
    : CFolderCompareParams(CFolderCompareOptions(), CFolderCompareOptionsEx()) {}

CFolderCompareParams::CFolderCompareParams(const CFolderCompareOptions& defaults,
                                           const CFolderCompareOptionsEx& extended)
    : CCompareParams(kFolder),
      method(defaults.defaultMethods),
      options(extended.ignoreSubfolderDifferences ? kFolderOptionIgnoreSubfolderDifferences : 0) {
    CFileFiltersEx::SetDefaults();
}

std::unique_ptr<CCompareParams> CFolderCompareParams::Clone() const {
    return std::make_unique<CFolderCompareParams>(*this);
}

bool CFolderCompareParams::SameOptions(const CCompareParams& other) const {
    const auto& folder = static_cast<const CFolderCompareParams&>(other);
    return options == folder.options && method == folder.method && Equals(folder);
}

void CFolderCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:f" : " /type:folder";
    const std::string methods = JoinWords(kMethodWords, method, abbreviated);
    if (!methods.empty()) line += (abbreviated ? " /m:" : " /method:") + ShellQuote(methods);
    const std::string filters = FormatCommandLineFilterItems(*this, abbreviated);
    if (!filters.empty()) line += (abbreviated ? " /f:" : " /filter:") + ShellQuote(filters);
    const std::string words = JoinWords(kOptionWords, options, abbreviated);
    if (!words.empty()) line += (abbreviated ? " /o:" : " /option:") + ShellQuote(words);
}

}  // namespace vl
