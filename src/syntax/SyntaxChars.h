#pragma once
// Character classes shared by the language parsers. Bytes of 128 and more belong to words, so a
// multi-byte character of the default code page never splits a word.

#include <string_view>

#include "platform/CodePages.h"

namespace vl::syntax {

// Lead bytes of the double-byte code pages (Shift-JIS, GBK, Korean, Big5); none elsewhere.
inline bool IsDoubleByteLead(int codePage, unsigned char c) {
    switch (codePage) {
        case 932:
            return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        case 936:
        case 949:
        case 950:
            return c >= 0x81 && c <= 0xFE;
        default:
            return false;
    }
}

// The default code page when it is a double-byte one, whose second bytes can look like "\", "|"
// or a letter; 0 otherwise, and then every byte below 128 is the character it looks like.
inline int DoubleByteCodePage() {
    const int codePage = DefaultCodePage();
    return IsDoubleByteLead(codePage, 0x81) ? codePage : 0;
}

// Whether the byte at i starts a double-byte character whose second byte is on the line.
inline bool IsDoubleByteAt(int codePage, std::string_view line, size_t i) {
    return codePage && i + 1 < line.size() &&
           IsDoubleByteLead(codePage, static_cast<unsigned char>(line[i]));
}

inline bool IsAsciiLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
inline bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
inline bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}
// A letter, "_" or a byte of a multi-byte character.
inline bool IsLetterLike(unsigned char c) {
    return IsAsciiLetter(c) || c == '_' || c >= 128;
}
inline bool IsWordByte(unsigned char c) {
    return IsLetterLike(c) || IsDigit(c);
}
inline bool IsBlank(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline unsigned char ByteAt(std::string_view line, size_t i) {
    return i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
}

// A word character at i; a "." counts when it joins digits (1.5) rather than names (a.b).
inline bool IsWordCharAt(std::string_view line, size_t i) {
    const unsigned char c = ByteAt(line, i);
    if (c != '.') return IsWordByte(c);
    const bool letterBefore = i > 0 && IsLetterLike(ByteAt(line, i - 1));
    return !letterBefore && !IsLetterLike(ByteAt(line, i + 1));
}

// Whether the quote at i is escaped by an odd run of backslashes before it ("\\" escapes
// itself, so the quote after it ends the string). The run starts at `from` at the earliest: the
// end of the last double-byte character, whose second byte may look like a backslash.
inline bool IsEscaped(std::string_view line, size_t i, char escape = '\\', size_t from = 0) {
    size_t run = 0;
    while (i - run > from && line[i - 1 - run] == escape)
        ++run;
    return run % 2 == 1;
}

// Offset of the first non-blank byte at or after i, or the line's length.
inline size_t SkipBlanks(std::string_view line, size_t i) {
    while (i < line.size() && IsBlank(static_cast<unsigned char>(line[i])))
        ++i;
    return i;
}

// First non-blank byte at or after i, or 0 at the end of the line.
inline char NextNonBlank(std::string_view line, size_t i) {
    return static_cast<char>(ByteAt(line, SkipBlanks(line, i)));
}

// "0x" with hexadecimal digits after it, or a digit followed by digits, signs, dots and
// exponent letters.
inline bool IsNumber(std::string_view word) {
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        for (size_t i = 2; i < word.size(); ++i)
            if (!IsHexDigit(static_cast<unsigned char>(word[i]))) return false;
        return true;
    }
    if (word.empty() || !IsDigit(static_cast<unsigned char>(word[0]))) return false;
    for (size_t i = 1; i < word.size(); ++i) {
        const char c = word[i];
        if (!IsDigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' &&
            c != 'E' && c != 'e')
            return false;
    }
    return true;
}

// Whether `text` at i starts with `token`, optionally ignoring ASCII case.
inline bool StartsAt(std::string_view text, size_t i, std::string_view token,
                     bool ignoreCase = false) {
    if (token.empty() || i > text.size() || text.size() - i < token.size()) return false;
    for (size_t k = 0; k < token.size(); ++k) {
        const char a = text[i + k];
        const char b = token[k];
        if (a != b && !(ignoreCase && LowerAscii(a) == LowerAscii(b))) return false;
    }
    return true;
}

}  // namespace vl::syntax
