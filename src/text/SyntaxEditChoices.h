#pragma once
// The character-encoding choice and the line-ending choice of a text buffer: which list entry
// shows the buffer's current setting, what an entry stands for, and how a choice is applied.
//
//     const auto pages = ListCodePages();
//     int shown = EncodingChoiceIndex(buffer.GetEncodingKind(), buffer.GetCodePage(), pages);
//     ... the user picks entry `picked` ...
//     ApplyEncodingChoice(buffer, EncodingChoiceAt(picked, pages));

#include <string>
#include <vector>

#include "platform/CodePages.h"
#include "text/EncodingKind.h"

namespace vl {

class CSyntaxEditContext;
class CSyntaxEditContextEx;

// What an entry of the encoding list stands for: a Unicode kind with code page -1, or kind None
// with a code page number.
struct EncodingChoice {
    EncodingKind kind = EncodingKind::None;
    int codePage = -1;
    friend bool operator==(const EncodingChoice&, const EncodingChoice&) = default;
};

// "UNI16_LE", "UNI16_BE", "UTF-8", then the display names of the code pages.
std::vector<std::string> EncodingChoiceNames(const std::vector<CodePageInfo>& codePages);

// The entry that shows (kind, code page): the Unicode kinds their own entries, otherwise the
// code page's entry (the default code page's for -1); -1 when the list lacks it.
int EncodingChoiceIndex(EncodingKind kind, int codePage,
                        const std::vector<CodePageInfo>& codePages);

// What entry `index` stands for; kind None and -1 for an index outside the list.
EncodingChoice EncodingChoiceAt(int index, const std::vector<CodePageInfo>& codePages);

// The text editor's rule: a different Unicode kind, or any code page (unless a buffer that was
// never loaded keeps its code page), becomes the buffer's encoding and marks it modified, so
// that the next save writes it. True when the buffer changed.
bool ApplyEncodingChoice(CSyntaxEditContextEx& buffer, EncodingChoice choice);

// The save dialog's rule: the choice becomes the buffer's encoding, without marking.
void ApplySaveEncodingChoice(CSyntaxEditContextEx& buffer, EncodingChoice choice);

// Entries of the line-ending choice.
enum LineEndingChoice : int {
    kKeepLineEndings = 0,   // "Current Setting"
    kWindowsLineEndings,    // "Windows (CRLF)"
    kMacintoshLineEndings,  // "Macintosh (CR)"
    kUnixLineEndings,       // "Unix (LF)"
};

const std::vector<std::string>& LineEndingChoiceNames();

// Sets the buffer's style and rewrites the endings of its lines; true when any ending changed.
// "Current Setting" (and any unknown entry) changes nothing.
bool ApplyLineEndingChoice(CSyntaxEditContext& buffer, int choice);

}  // namespace vl
