/*
 * Maps between the encoding list the user sees and a buffer's encoding settings, and applies
 * line-ending choices. The list starts with three Unicode entries whose index is the EncodingKind
 * value minus one, followed by one entry per code page in the order given. EncodingChoiceIndex and
 * EncodingChoiceAt convert in the two directions over that same list.
 */
#include "text/SyntaxEditChoices.h"

#include "text/SyntaxEditContextEx.h"
#include "text/TextFunctions.h"

namespace vl {
namespace {

constexpr int kUnicodeEntries = 3;

}  // namespace

std::vector<std::string> EncodingChoiceNames(const std::vector<CodePageInfo>& codePages) {
    std::vector<std::string> names{"UNI16_LE", "UNI16_BE", "UTF-8"};
    for (const CodePageInfo& info : codePages)
        names.push_back(info.displayName);
    return names;
}

int EncodingChoiceIndex(EncodingKind kind, int codePage,
                        const std::vector<CodePageInfo>& codePages) {
    // Uni16Le (1) maps to 0, Uni16Be (2) to 1 and Utf8 (3) to 2, matching the first three names.
    if (IsUnicodeKind(kind)) return static_cast<int>(kind) - 1;
    // -1 stands for the default code page; equivalence, not equality, decides the match.
    if (codePage == -1) codePage = DefaultCodePage();
    for (size_t i = 0; i < codePages.size(); ++i) {
        if (CodePagesEquivalent(codePages[i].number, codePage))
            return kUnicodeEntries + static_cast<int>(i);
    }
    return -1;
}

EncodingChoice EncodingChoiceAt(int index, const std::vector<CodePageInfo>& codePages) {
    // Index 2 gives Utf8 with code page -1; index 3 gives the first code page, with kind None.
    if (index >= 0 && index < kUnicodeEntries) return {static_cast<EncodingKind>(index + 1), -1};
    const int page = index - kUnicodeEntries;
    if (page >= 0 && page < static_cast<int>(codePages.size()))
        return {EncodingKind::None, codePages[static_cast<size_t>(page)].number};
    return {};
}

bool ApplyEncodingChoice(CSyntaxEditContextEx& buffer, EncodingChoice choice) {
    if (IsUnicodeKind(choice.kind)) {
        // Picking the kind the buffer already has changes nothing and returns false.
        if (choice.kind == buffer.GetEncodingKind()) return false;
        buffer.SetEncodingKind(choice.kind);
    } else {
        if (choice.codePage == -1) return false;
        // Only a buffer of kind None with an equivalent code page counts as unchanged; a buffer of
        // kind CodePage or of a Unicode kind always takes the choice.
        if (buffer.GetEncodingKind() == EncodingKind::None &&
            CodePagesEquivalent(choice.codePage, buffer.GetCodePage()))
            return false;
        buffer.SetEncodingKind(EncodingKind::CodePage);
        buffer.SetCodePage(choice.codePage);
    }
    // The change is not an undo step, so it is marked outside the history.
    buffer.MarkChangedOutsideHistory();
    return true;
}

void ApplySaveEncodingChoice(CSyntaxEditContextEx& buffer, EncodingChoice choice) {
    if (IsUnicodeKind(choice.kind)) {
        buffer.SetEncodingKind(choice.kind);
    } else if (choice.codePage != -1) {
        buffer.SetEncodingKind(EncodingKind::CodePage);
        buffer.SetCodePage(choice.codePage);
    }
}

const std::vector<std::string>& LineEndingChoiceNames() {
    static const std::vector<std::string> names{"Current Setting", "Windows (CRLF)",
                                                "Macintosh (CR)", "Unix (LF)"};
    return names;
}

// kKeepLineEndings and unknown values return false before the buffer is touched.
bool ApplyLineEndingChoice(CSyntaxEditContext& buffer, int choice) {
    LineEndingStyle style;
    switch (choice) {
        case kWindowsLineEndings:
            style = LineEndingStyle::Crlf;
            break;
        case kMacintoshLineEndings:
            style = LineEndingStyle::Cr;
            break;
        case kUnixLineEndings:
            style = LineEndingStyle::Lf;
            break;
        default:
            return false;
    }
    buffer.SetLineEndingStyle(style);
    return buffer.ApplyLineEndingStyle();
}

}  // namespace vl
