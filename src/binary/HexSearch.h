#pragma once
// Finding a byte sequence in a byte buffer, forwards or backwards, in blocks read through the
// buffer, so that files of any size are searched in little memory.
//
//     const HexSearchPattern pattern = ParseSearchText("=needle", HexCharSet::k8Bit);
//     if (!pattern.error.empty()) show(pattern.error);
//     const HexSearchResult found = SearchBytes(context, pattern, cursor, /*forward=*/true);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vl {

class CHexEditContext;

// How text typed after "=" or "~" becomes bytes.
enum class HexCharSet {
    k8Bit,     // the bytes as typed
    kUnicode,  // each character as a 16-bit little-endian unit
    kEbcdic,   // each character translated to EBCDIC (code page 500)
};

struct HexSearchPattern {
    std::vector<uint8_t> bytes;
    bool ignoreCase = false;
    HexCharSet charSet = HexCharSet::k8Bit;
    std::string error;    // the text gives nothing to search for
    std::string warning;  // characters were dropped; the search goes on with the rest
};

// Hexadecimal digits unless the text starts with "=" (text, case sensitive) or "~" (text, case
// insensitive); in hexadecimal each pair of digits is a byte and an odd last digit a byte of its
// own value ("ABC" is 0xAB 0x0C).
HexSearchPattern ParseSearchText(const std::string& text, HexCharSet charSet);

// Asked as the search passes each boundary where the caller may keep the interface responsive;
// receives the position reached and returns false to stop the search.
using HexSearchYield = std::function<bool(int64_t position)>;

struct HexSearchResult {
    int64_t position = -1;  // start of the match; -1 when none
    bool aborted = false;
    std::string message;    // why nothing was found; empty on a match
};

// Forwards: the first match starting at or after `from`. Backwards: the last match starting at or
// before `from`. `blockSize` is the bytes scanned at a time besides the pattern's length.
HexSearchResult SearchBytes(const CHexEditContext& context, const HexSearchPattern& pattern,
                            int64_t from, bool forward, const HexSearchYield& yield = {},
                            int64_t blockSize = 32767);

// The message of a search that found nothing.
std::string NotFoundMessage(HexCharSet charSet, bool ignoreCase, bool forward);

}  // namespace vl
