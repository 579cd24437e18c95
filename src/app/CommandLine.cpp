/*
 * Turns the program's argument list into one request: each argument after the program name is an
 * option or a path, options set the command, the kind, read-only sides, methods, filters and
 * folder options, and at most two paths are kept. After the last argument, SettleRequest picks the
 * command and kind from the number of paths and what they are on disk, and ApplyDefaults then
 * fills in whatever the arguments did not give. A type option has to come before the method and
 * filter options, which apply only to the kind set at that moment.
 */
#include "app/CommandLine.h"

#include <sys/stat.h>

#include <cctype>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "folder/FilterText.h"
#include "folder/FolderCompareParams.h"
#include "framework/OptionWords.h"
#include "textcompare/TextCompareParams.h"
#include "text/TextFunctions.h"

namespace vl {
namespace {

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words)
        if (text == word) return true;
    return false;
}

// When text starts with one of the prefixes, the rest of it.
std::optional<std::string> AfterPrefix(const std::string& text,
                                       std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes)
        if (text.starts_with(prefix)) return text.substr(prefix.size());
    return std::nullopt;
}

// The value split at the separator, without empty pieces.
std::vector<std::string> SplitList(const std::string& value, char separator) {
    std::vector<std::string> items;
    size_t start = 0;
    // The <= lets the piece after the last separator be taken; "1|2" gives "1" then "2", and an
    // empty value gives nothing.
    while (start <= value.size()) {
        size_t end = value.find(separator, start);
        if (end == std::string::npos) end = value.size();
        if (end > start) items.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Existing folder, following symbolic links.
bool IsFolder(const std::string& path) {
    struct stat status;
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool TestsAsText(const std::string& path) {
    return DetectFileKind(path) == FileKind::Text;
}

// Length of the path without trailing separators; the root keeps its one "/".
size_t TrimmedLength(const std::string& path) {
    size_t length = path.size();
    // "a//" trims to "a", while "/" and "///" keep length 1 so the root stays "/".
    while (length > 1 && path[length - 1] == '/')
        --length;
    return length;
}

// The last component of a path; the root has none.
std::string PathName(const std::string& path) {
    size_t length = TrimmedLength(path);
    // The comparison holds only when the trimmed path is exactly "/", so "/" and "///" both have
    // no name.
    if (length == 0 || path.compare(0, length, "/") == 0) return std::string();
    // Searching from the trimmed end skips trailing slashes: "dir/file/" gives "file".
    size_t slash = path.rfind('/', length - 1);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(start, length - start);
}

// The path without its last component. A bare name lies in the current folder, so its parent
// is "." rather than an empty path that names nothing.
std::string ParentFolder(const std::string& path) {
    size_t length = TrimmedLength(path);
    if (length == 0) return path;
    size_t slash = path.rfind('/', length - 1);
    if (slash == std::string::npos) return ".";
    // Repeated separators before the name are dropped as well: "a//b" gives "a", and "/a" reaches
    // slash 0 and gives "/".
    while (slash > 0 && path[slash - 1] == '/')
        --slash;
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string ExtendPath(const std::string& folder, const std::string& name) {
    // A folder that already ends in "/" gets no second separator.
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

bool HasComparisonFileExtension(const std::string& path) {
    std::string name = PathName(path);
    size_t dot = name.rfind('.');
    // The check is case-insensitive, so "x.CMP" qualifies, and so does a name that is only ".cmp";
    // trailing slashes are trimmed before the name is taken.
    return dot != std::string::npos && EqualsNoCase(std::string_view(name).substr(dot), ".cmp");
}

void CCommandLine::ParseArguments(const std::vector<std::string>& arguments,
                                  const CCommandLineDefaults& defaults) {
    // Only the program name: nothing is parsed and the defaults are not applied.
    if (arguments.size() < 2) return;
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string option;
        bool isOption = SplitCommandLineOption(arguments[i], &option);
        // Only the entries this argument adds get their text replaced with the raw argument.
        const size_t ignoredBefore = ignored.size();
        // The last argument also settles the request, so settling happens only when at least one
        // argument follows the program name.
        ParseArgument(isOption ? option : arguments[i], isOption,
                      /*isLast=*/i + 1 == arguments.size());
        // What was ignored is named as the user wrote it, with its "-", "--" or "/".
        for (size_t k = ignoredBefore; k < ignored.size(); ++k)
            ignored[k].text = arguments[i];
    }
    ApplyDefaults(defaults);
}

void CCommandLine::ParseArgument(const std::string& text, bool isOption, bool isLast) {
    if (isOption)
        ParseOption(text);
    else
        AddPath(text);
    if (isLast) SettleRequest();
}

void CCommandLine::AddPath(const std::string& text) {
    // The third path and any after it are only recorded as ignored.
    if (pathCount >= 2) {
        ignored.push_back({Ignored::Kind::SurplusPath, text});
        return;
    }
    paths[pathCount++] = text;
}

void CCommandLine::ParseOption(const std::string& text) {
    // "dde" is accepted without effect, and the help words set kHelp without being reported as
    // unknown.
    if (IsOneOf(text, {"?", "help", "h"})) command = kHelp;
    // The help words match nothing below.
    if (IsOneOf(text, {"compare", "c"})) {
        command = kCompare;
    } else if (IsOneOf(text, {"edit", "e"})) {
        command = kEdit;
    } else if (IsOneOf(text, {"readonly", "ro"})) {
        // A bare read-only option covers both sides.
        readOnly[0] = readOnly[1] = 1;
    } else if (auto value = AfterPrefix(text, {"readonly:", "ro:"})) {
        ParseReadOnly(*value);
    } else if (auto value = AfterPrefix(text, {"type:", "t:"})) {
        if (!ParseType(*value)) ignored.push_back({Ignored::Kind::UnknownOption, text});
    } else if (auto value = AfterPrefix(text, {"method:", "m:"})) {
        ParseMethod(*value);
    } else if (auto value = AfterPrefix(text, {"filter:", "f:"})) {
        ParseFilter(*value);
    } else if (auto value = AfterPrefix(text, {"option:", "o:"})) {
        ParseFolderOptions(*value);
    } else if (!IsOneOf(text, {"?", "help", "h", "dde"})) {
        ignored.push_back({Ignored::Kind::UnknownOption, text});
    }
}

void CCommandLine::ParseReadOnly(const std::string& value) {
    // When the value holds a colon, only the part after the first one is read; items other than
    // "1" and "2" are skipped.
    size_t colon = value.find(':');
    std::string list = colon == std::string::npos ? value : value.substr(colon + 1);
    for (const std::string& item : SplitList(list, '|')) {
        if (item == "1") readOnly[0] = 1;
        if (item == "2") readOnly[1] = 1;
    }
}

bool CCommandLine::ParseType(const std::string& value) {
    if (IsOneOf(value, {"text", "t"}))
        kind = kText;
    else if (IsOneOf(value, {"binary", "b"}))
        kind = kBinary;
    else if (IsOneOf(value, {"folder", "f"}))
        kind = kFolder;
    else
        return false;
    return true;
}

void CCommandLine::ParseMethod(const std::string& value) {
    // Only the method of the kind set at this point is parsed; with no kind or binary nothing is
    // read, yet the default methods are still switched off.
    if (kind == kText) textMethod |= ParseOptionWords(TextMethodWords(), value);
    if (kind == kFolder) folderMethod |= ParseOptionWords(FolderMethodWords(), value);
    takeDefaultMethod = false;
}

void CCommandLine::ParseFilter(const std::string& value) {
    if (kind == kText) {
        // An empty or missing regexp leaves the pattern unchanged but still switches off the
        // default pattern.
        if (auto regexp = AfterPrefix(value, {"regexp=", "re="}); regexp && !regexp->empty())
            pattern = *regexp;
        takeDefaultPattern = false;
    } else if (kind == kFolder) {
        ApplyCommandLineFilterItems(filters, value);
    }
    // Any filter option, even for a kind that takes none, switches off the default filters.
    takeDefaultFilters = false;
}

void CCommandLine::ParseFolderOptions(const std::string& value) {
    folderOptions |= ParseOptionWords(FolderOptionWords(), value);
}

void CCommandLine::ApplyDefaults(const CCommandLineDefaults& defaults) {
    if (takeDefaultMethod) {
        folderMethod = defaults.folderMethod;
        textMethod = defaults.textMethod;
    }
    if (takeDefaultFilters) filters = defaults.filters;
    if (takeDefaultPattern) pattern = defaults.pattern;
    // Subfolder differences are always ignored, whether or not folder options were given.
    folderOptions |= kFolderOptionIgnoreSubfolderDifferences;
}

void CCommandLine::SettleRequest() {
    // Remembers whether the command was left unset, because the block below overwrites it.
    bool settleKind = command == kNone;
    if (command == kNone) {
        // Zero paths, or one .cmp file, open; two paths compare; one other path is edited.
        command = kOpen;
        if (pathCount == 2)
            command = kCompare;
        else if (pathCount == 1 && !HasComparisonFileExtension(paths[0]))
            command = kEdit;
    }
    // An explicit help, edit or open keeps the kind and paths as given.
    if (!settleKind && command != kCompare) return;
    if (pathCount == 2)
        SettleTwoPaths();
    else if (pathCount == 1)
        SettleOnePath();
}

void CCommandLine::ExtendFolderPaths() {
    // A folder side takes the other side's file name, so a folder "/a" against "/b/x.txt" compares
    // "/a/x.txt".
    if (IsFolder(paths[0])) paths[0] = ExtendPath(paths[0], PathName(paths[1]));
    if (IsFolder(paths[1])) paths[1] = ExtendPath(paths[1], PathName(paths[0]));
}

void CCommandLine::SettleTwoPaths() {
    switch (kind) {
        case kAutomatic: {
            const bool folders[2] = {IsFolder(paths[0]), IsFolder(paths[1])};
            // Two folders make a folder comparison with the paths unchanged.
            if (folders[0] && folders[1]) {
                kind = kFolder;
                return;
            }
            if (folders[0])
                paths[0] = ExtendPath(paths[0], PathName(paths[1]));
            else if (folders[1])
                paths[1] = ExtendPath(paths[1], PathName(paths[0]));
            // Text only when both files test as text; a single non-text side makes the comparison
            // binary.
            kind = TestsAsText(paths[0]) && TestsAsText(paths[1]) ? kText : kBinary;
            return;
        }
        case kText:
            ExtendFolderPaths();
            // A text request for files that do not both test as text falls back to binary.
            if (!TestsAsText(paths[0]) || !TestsAsText(paths[1])) kind = kBinary;
            return;
        case kBinary:
            ExtendFolderPaths();
            return;
        case kFolder:
            for (std::string& path : paths)
                if (!IsFolder(path)) path = ParentFolder(path);
            return;
    }
}

void CCommandLine::SettleOnePath() {
    const std::string& path = paths[0];
    switch (kind) {
        case kAutomatic:
            // A folder wins first, then text detection decides between text and binary.
            kind = IsFolder(path) ? kFolder : TestsAsText(path) ? kText : kBinary;
            return;
        case kText:
            if (IsFolder(path))
                kind = kFolder;
            else if (!TestsAsText(path))
                kind = kBinary;
            return;
        case kBinary:
            if (IsFolder(path)) kind = kFolder;
            return;
        case kFolder:
            // A single path that is not a folder is replaced by the folder containing it.
            if (!IsFolder(path)) paths[0] = ParentFolder(path);
            return;
    }
}

}  // namespace vl
