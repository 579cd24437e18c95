#pragma once
// How a text file stores its characters, and the line-ending styles text is written in.

#include <cstdint>

namespace vl {

enum class EncodingKind : int32_t {
    None = -1,     // no Unicode kind: a code page was chosen, or a buffer was never loaded
    CodePage = 0,  // 8-bit text in a numbered code page, no signature
    Uni16Le = 1,   // 16-bit units, little-endian; signature FF FE
    Uni16Be = 2,   // 16-bit units, big-endian; signature FE FF
    Utf8 = 3,      // UTF-8; signature EF BB BF
};

// The kinds that carry a signature: the 16-bit ones and UTF-8.
inline bool IsUnicodeKind(EncodingKind kind) {
    return kind == EncodingKind::Uni16Le || kind == EncodingKind::Uni16Be ||
           kind == EncodingKind::Utf8;
}

// Bytes per unit: 2 for the 16-bit kinds, else 1.
inline int UnitSize(EncodingKind kind) {
    return kind == EncodingKind::Uni16Le || kind == EncodingKind::Uni16Be ? 2 : 1;
}

enum class LineEndingStyle : int32_t {
    // In arguments: decide from the file when loading, keep the buffer's style when saving.
    Unspecified = 0,
    Crlf = 1,
    Lf = 2,
    Cr = 3,
};

}  // namespace vl
