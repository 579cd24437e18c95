/*
 * Builds a folder comparison request from the saved defaults and makes copies of it. It decides
 * whether another request has the same methods, options and filters. It also writes the request's
 * kind, methods, filters and options as command-line options.
 */
#include "app/FolderCompareParams.h"

#include "app/CommandOptions.h"
#include "app/OptionWords.h"
#include "folder/FilterText.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"

namespace vl {

CFolderCompareParams::CFolderCompareParams()
    : CFolderCompareParams(CFolderCompareOptions(), CFolderCompareOptionsEx()) {}

CFolderCompareParams::CFolderCompareParams(const CFolderCompareOptions& defaults,
                                           const CFolderCompareOptionsEx& extended)
    : CCompareParams(kFolder),
      method(defaults.defaultMethods),
      options(extended.ignoreSubfolderDifferences ? kFolderOptionIgnoreSubfolderDifferences : 0) {
    // The filter sets start from the filter base's own defaults rather than from the defaults
    // argument.
    CFileFiltersEx::SetDefaults();
}

std::unique_ptr<CCompareParams> CFolderCompareParams::Clone() const {
    return std::make_unique<CFolderCompareParams>(*this);
}

bool CFolderCompareParams::SameOptions(const CCompareParams& other) const {
    // The cast requires other to be a folder request, so the caller must compare only requests of
    // the same kind.
    const auto& folder = static_cast<const CFolderCompareParams&>(other);
    // Equal only when both bit words match and the inherited filter sets compare equal through
    // Equals.
    return options == folder.options && method == folder.method && Equals(folder);
}

void CFolderCompareParams::AppendKindOptions(std::string& line, bool abbreviated) const {
    line += abbreviated ? " /t:f" : " /type:folder";
    // Each option is skipped when its word list is empty. For example, time and size methods
    // written abbreviated give " /m:" followed by the shell-quoted "lmt|size".
    AppendQuotedOption(line, "m", "method",
                       JoinOptionWords(FolderMethodWords(), method, abbreviated), abbreviated);
    AppendQuotedOption(line, "f", "filter", FormatCommandLineFilterItems(*this, abbreviated),
                       abbreviated);
    AppendQuotedOption(line, "o", "option",
                       JoinOptionWords(FolderOptionWords(), options, abbreviated), abbreviated);
}

}  // namespace vl
