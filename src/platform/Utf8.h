#pragma once
// UTF-8 decoding and encoding with strict checking: overlong forms, encoded surrogates and values
// past U+10FFFF are refused, so that every refused sequence can be shown as one replacement.

#include <string>

namespace vl {

struct Utf8Char {
    char32_t value = 0;  // meaningful only when valid
    int length = 1;      // bytes taken; for an invalid sequence its longest well-formed start
    bool valid = false;
};

// Decodes the character at p; p must be before end.
Utf8Char DecodeUtf8(const char* p, const char* end);

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t value);

// Length of the longest prefix of [p, end) that is well-formed UTF-8.
size_t ValidUtf8Prefix(const char* p, const char* end);

inline bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace vl
