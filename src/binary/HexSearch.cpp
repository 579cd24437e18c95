/*
 * Finds a byte sequence in a hex buffer's contents by reading them block by block through
 * ReadBytes, so the whole file is never loaded. ParseSearchText turns the typed text into bytes,
 * either from hex digits or from characters in 8-bit, UTF-16 or EBCDIC form. SearchBytes checks
 * the lengths, builds a Matcher whose fold table handles case, and runs the forward or backward
 * scan. Neighbouring blocks overlap by one byte less than the pattern, so a match across a block
 * edge is still found. The caller's yield callback gets the position at intervals and can abort
 * the search.
 */
#include "binary/HexSearch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "binary/HexEditContext.h"
#include "platform/Utf8.h"

namespace vl {
namespace {

using ByteTable = std::array<uint8_t, 256>;
using ShiftTable = std::array<int64_t, 256>;

// ASCII to EBCDIC code page 500 for the printable characters; 0 where there is no translation
// ("|" and "~", and every control character).
constexpr uint8_t kEbcdic500[0x5F] = {
    0x40, 0x4F, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x4A, 0xE0, 0x5A, 0x5F, 0x6D,
    0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x00, 0xD0, 0x00};

// Forwards the interface gets a moment at every 128 KiB until the second 8 MiB boundary after the
// start, then at every 2 MiB; backwards at every 2 MiB.
constexpr int64_t kFineStep = 128 * 1024;
constexpr int64_t kCoarseStep = 2 * 1024 * 1024;
constexpr int64_t kFineReach = 8 * 1024 * 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every non-hex character is skipped, so spaces may separate bytes. Digits pair up into bytes, and
// a trailing lone digit becomes a byte of its own: "41 42 3" gives 0x41, 0x42, 0x03.
void ParseHex(const std::string& text, HexSearchPattern& pattern) {
    std::vector<int> digits;
    for (char c : text)
        if (HexValue(c) >= 0) digits.push_back(HexValue(c));
    if (digits.empty()) {
        pattern.error = "There is no search text";
        return;
    }
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        pattern.bytes.push_back(static_cast<uint8_t>(digits[i] << 4 | digits[i + 1]));
    if (digits.size() % 2 == 1) pattern.bytes.push_back(static_cast<uint8_t>(digits.back()));
}

void ParseUnicode(const std::string& text, HexSearchPattern& pattern) {
    std::string kept;
    bool dropped = false;
    for (const char* p = text.data(), *end = p + text.size(); p < end;) {
        const Utf8Char c = DecodeUtf8(p, end);
        // Each character kept becomes two bytes, low byte first. Malformed sequences and
        // characters above 0xFFFF are dropped, and only the kept ones are echoed in the warning.
        if (c.valid && c.value <= 0xFFFF) {
            pattern.bytes.push_back(static_cast<uint8_t>(c.value & 0xFF));
            pattern.bytes.push_back(static_cast<uint8_t>(c.value >> 8));
            kept.append(p, static_cast<size_t>(c.length));
        } else {
            dropped = true;
        }
        p += c.length;
    }
    if (dropped)
        pattern.warning =
            "Invalid Unicode search characters ignored\nsearching for \"" + kept + "\"";
}

void ParseEbcdic(const std::string& text, HexSearchPattern& pattern) {
    std::string kept;
    bool dropped = false;
    for (unsigned char c : text) {
        // Characters outside 0x20 to 0x7E are dropped, as are those whose table entry is 0. A
        // multi-byte UTF-8 character is dropped byte by byte.
        const uint8_t code = c >= 0x20 && c < 0x7F ? kEbcdic500[c - 0x20] : 0;
        if (code != 0) {
            pattern.bytes.push_back(code);
            kept.push_back(static_cast<char>(c));
        } else {
            dropped = true;
        }
    }
    if (dropped)
        pattern.warning = "Invalid EBCDIC search characters ignored\nsearching for \"" + kept + "\"";
}

// How bytes compare: themselves, or both folded to one case.
ByteTable FoldTable(const HexSearchPattern& pattern) {
    ByteTable fold;
    for (int b = 0; b < 256; ++b) {
        int folded = b;
        // The EBCDIC fold moves the ranges 0xC1 to 0xC9, 0xD1 to 0xD9 and 0xE2 to 0xE9 down by
        // 0x40. The other sets use std::toupper, so in a Unicode search each byte of a UTF-16 unit
        // folds on its own.
        if (pattern.ignoreCase && pattern.charSet == HexCharSet::kEbcdic) {
            if ((b >= 0xC1 && b <= 0xC9) || (b >= 0xD1 && b <= 0xD9) || (b >= 0xE2 && b <= 0xE9))
                folded = b - 0x40;
        } else if (pattern.ignoreCase) {
            folded = std::toupper(b) & 0xFF;
        }
        fold[static_cast<size_t>(b)] = static_cast<uint8_t>(folded);
    }
    return fold;
}

class Matcher {
public:
    // The pattern is stored already folded, and both shift tables are built from it. For the
    // pattern "ABCA" (m=4), the forward table gives A 3, B 2, C 1; the backward table gives A 3, C
    // 2, B 1; every other byte shifts by 4.
    Matcher(const HexSearchPattern& pattern) : m_fold(FoldTable(pattern)) {
        for (uint8_t b : pattern.bytes)
            m_pattern.push_back(m_fold[b]);
        const int64_t m = Length();
        m_forward.fill(m);
        m_backward.fill(m);
        // The last pattern byte is left out, so a forward shift is never 0. A byte that occurs
        // more than once keeps the distance of its last occurrence to the end.
        for (int64_t i = 0; i + 1 < m; ++i)
            m_forward[m_pattern[static_cast<size_t>(i)]] = m - 1 - i;
        // Counting down lets the smallest index of at least 1 win. Index 0 is left out, so a
        // backward shift is never 0.
        for (int64_t i = m - 1; i >= 1; --i)
            m_backward[m_pattern[static_cast<size_t>(i)]] = i;
    }

    int64_t Length() const { return static_cast<int64_t>(m_pattern.size()); }

    // The first match in buffer[0, size), or -1.
    int64_t First(const uint8_t* buffer, int64_t size) const {
        const int64_t m = Length();
        for (int64_t j = 0; j + m <= size;) {
            if (MatchesAt(buffer + j)) return j;
            // The shift is keyed on the folded last byte of the current window.
            j += m_forward[m_fold[buffer[j + m - 1]]];
        }
        return -1;
    }

    // The last match starting at or before `last` in buffer, or -1.
    int64_t Last(const uint8_t* buffer, int64_t last) const {
        // The shift is keyed on the folded first byte of the window. MatchesAt reads m bytes from
        // j, so `buffer` must hold last + m bytes.
        for (int64_t j = last; j >= 0;) {
            if (MatchesAt(buffer + j)) return j;
            j -= m_backward[m_fold[buffer[j]]];
        }
        return -1;
    }

private:
    bool MatchesAt(const uint8_t* at) const {
        for (size_t i = 0; i < m_pattern.size(); ++i)
            if (m_fold[at[i]] != m_pattern[i]) return false;
        return true;
    }

    ByteTable m_fold;
    std::vector<uint8_t> m_pattern;
    ShiftTable m_forward;
    ShiftTable m_backward;
};

// Gives the next multiple of `step` strictly above `position`: 100000 gives 131072 with 128 KiB,
// and 131072 gives 262144.
int64_t NextBoundary(int64_t position, int64_t step) {
    return (position / step + 1) * step;
}

HexSearchResult SearchForward(const CHexEditContext& context, const Matcher& matcher,
                              int64_t from, int64_t block, const HexSearchYield& yield) {
    const int64_t m = matcher.Length();
    const int64_t length = context.GetLength();
    // A start at 3 MiB gives a limit of 16 MiB, and a start at 9 MiB gives 24 MiB.
    const int64_t fineLimit = (std::max<int64_t>(from, 0) / kFineReach + 2) * kFineReach;
    std::vector<uint8_t> buffer(static_cast<size_t>(block));
    int64_t boundary = NextBoundary(std::max<int64_t>(from, 0), kFineStep);
    for (int64_t pos = std::max<int64_t>(from, 0); pos + m <= length;) {
        const int64_t got = context.ReadBytes(buffer.data(), std::min(block, length - pos), pos);
        const int64_t found = matcher.First(buffer.data(), got);
        if (found >= 0) return {pos + found, false, {}};
        // A short read, as from a file shortened while open, ends the search as not found.
        if (got < m) break;
        // The next block starts m-1 bytes before this one ended. With m=4 and got=65540, pos moves
        // on by 65537.
        pos += got - (m - 1);
        if (pos >= boundary) {
            if (yield && !yield(pos)) return {-1, true, "Search aborted"};
            boundary = NextBoundary(pos, pos < fineLimit ? kFineStep : kCoarseStep);
        }
    }
    return {};
}

HexSearchResult SearchBackward(const CHexEditContext& context, const Matcher& matcher,
                               int64_t from, int64_t block, const HexSearchYield& yield) {
    const int64_t m = matcher.Length();
    // This is the last start at which the pattern still fits. A negative `from` gives a negative
    // value, and the search ends as not found.
    const int64_t last = std::min(from, context.GetLength() - m);
    if (last < 0) return {};
    std::vector<uint8_t> buffer(static_cast<size_t>(block));
    // Each time `begin` drops below the 2 MiB multiple at or below the current block, the caller
    // gets a moment.
    int64_t boundary = (last / kCoarseStep) * kCoarseStep;
    for (int64_t end = last + m;;) {
        const int64_t begin = std::max<int64_t>(0, end - block);
        const int64_t got = context.ReadBytes(buffer.data(), end - begin, begin);
        if (got >= m) {
            // The last start tried is got - m, so each match checked lies wholly inside the bytes
            // read.
            const int64_t found = matcher.Last(buffer.data(), got - m);
            if (found >= 0) return {begin + found, false, {}};
        }
        if (begin == 0) break;
        // The next block ends m-1 bytes into this one, so a match that starts before `begin` is
        // still seen whole.
        end = begin + m - 1;
        if (begin < boundary) {
            if (yield && !yield(begin)) return {-1, true, "Search aborted"};
            boundary = (begin / kCoarseStep) * kCoarseStep;
        }
    }
    return {};
}

}  // namespace

HexSearchPattern ParseSearchText(const std::string& text, HexCharSet charSet) {
    HexSearchPattern pattern;
    pattern.charSet = charSet;
    // Text that does not start with '=' or '~' is taken as hex, and the set is forced to 8-bit
    // whatever was asked. Empty text also lands here and gets "There is no search text".
    if (text.empty() || (text[0] != '=' && text[0] != '~')) {
        pattern.charSet = HexCharSet::k8Bit;
        ParseHex(text, pattern);
        return pattern;
    }
    if (text.size() < 2) {
        pattern.error = "There is no search text";
        return pattern;
    }
    // '~' makes the search ignore case, and '=' makes it exact. Either one alone leaves nothing to
    // search for.
    pattern.ignoreCase = text[0] == '~';
    const std::string body = text.substr(1);
    if (charSet == HexCharSet::kUnicode)
        ParseUnicode(body, pattern);
    else if (charSet == HexCharSet::kEbcdic)
        ParseEbcdic(body, pattern);
    else
        pattern.bytes.assign(body.begin(), body.end());
    return pattern;
}

HexSearchResult SearchBytes(const CHexEditContext& context, const HexSearchPattern& pattern,
                            int64_t from, bool forward, const HexSearchYield& yield,
                            int64_t blockSize) {
    const int64_t m = static_cast<int64_t>(pattern.bytes.size());
    if (m == 0) return {-1, false, "Empty search sequence"};
    if (m > context.GetLength()) return {-1, false, "Search byte sequence is longer than the file"};
    // A block holds the pattern length plus blockSize (at least 1), but never more than the
    // contents. With m=4, blockSize 65536 and 1 MiB of contents, blocks are 65540 bytes.
    const int64_t block = std::min(m + std::max<int64_t>(blockSize, 1), context.GetLength());
    if (m > block) return {-1, false, "Search byte sequence is too long"};
    const Matcher matcher(pattern);
    HexSearchResult result = forward ? SearchForward(context, matcher, from, block, yield)
                                     : SearchBackward(context, matcher, from, block, yield);
    // The not-found text is set only when the search was not aborted, so an abort keeps "Search
    // aborted".
    if (result.position < 0 && !result.aborted)
        result.message = NotFoundMessage(pattern.charSet, pattern.ignoreCase, forward);
    return result;
}

std::string NotFoundMessage(HexCharSet charSet, bool ignoreCase, bool forward) {
    static const char* const kMessages[2][3][2] = {
        // forward: {sensitive, insensitive} per character set
        {{"forward search", "case insensitive search"},
         {"forward Unicode search", "case insensitive Unicode search"},
         {"forward EBCDIC search", "case-insensitive EBCDIC search"}},
        {{"backward search", "case insensitive backward search"},
         {"backward Unicode search", "insensitive backward Unicode search"},
         {"backward EBCDIC search", "insensitive backward EBCDIC search"}},
    };
    // The numeric value of charSet picks the middle index, so it must lie between 0 and 2.
    return std::string("Search text not found (") +
           kMessages[forward ? 0 : 1][static_cast<int>(charSet)][ignoreCase ? 1 : 0] + ")";
}

}  // namespace vl
