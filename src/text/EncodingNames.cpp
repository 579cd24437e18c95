/*
 * Turns an encoding kind with its code page, and a line-ending style, into the short names a
 * status bar shows.
 */
#include "text/EncodingNames.h"

#include "platform/CodePages.h"

namespace vl {

std::string EncodingShortName(EncodingKind kind, int codePage) {
    switch (kind) {
        case EncodingKind::Uni16Le: return "UTF-16 LE";
        case EncodingKind::Uni16Be: return "UTF-16 BE";
        case EncodingKind::Utf8: return "UTF-8 BOM";
        case EncodingKind::None:
        case EncodingKind::CodePage: break;
    }
    // None and CodePage end up here: the code page's charset name when it has one, otherwise its
    // resolved number.
    std::string charset = CodePageCharset(codePage);
    if (!charset.empty()) return charset;
    return "Code page " + std::to_string(ResolveCodePage(codePage));
}

std::string LineEndingShortName(LineEndingStyle style) {
    switch (style) {
        case LineEndingStyle::Lf: return "LF";
        case LineEndingStyle::Cr: return "CR";
        case LineEndingStyle::Unspecified:
        case LineEndingStyle::Crlf: break;
    }
    return "CRLF";
}

}  // namespace vl
