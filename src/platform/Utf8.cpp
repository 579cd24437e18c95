/*
 * Decodes and encodes UTF-8 with strict checks. DecodeUtf8 takes the sequence length from the lead
 * byte, checks the second byte against a range that depends on that lead, and requires
 * continuation bytes after it. On failure it reports how many bytes formed a well-formed start, so
 * a caller can skip exactly those. ValidUtf8Prefix walks a buffer with DecodeUtf8, and AppendUtf8
 * does the reverse for valid scalar values.
 */
#include "platform/Utf8.h"

namespace vl {
namespace {

// A continuation byte has the form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The range the second byte must fall in for a lead byte, which rules out overlong forms,
// surrogates and values past U+10FFFF.
void SecondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
    // E0 A0 starts the smallest three-byte value U+0800, ED 9F stops below the surrogates at
    // U+D800, F0 90 starts U+10000 and F4 8F ends at U+10FFFF.
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
}

}  // namespace

Utf8Char DecodeUtf8(const char* p, const char* end) {
    Utf8Char result;
    const auto lead = static_cast<unsigned char>(*p);
    if (lead < 0x80) return {lead, 1, true};
    int length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        // C0, C1, a lone continuation byte and F5 to FF start no sequence; the defaults make them
        // invalid with length 1.
        return result;
    }
    unsigned char low, high;
    SecondByteRange(lead, low, high);
    for (int i = 1; i < length; ++i) {
        if (p + i >= end) {
            // A sequence cut off by end keeps the bytes read so far as its length.
            result.length = i;
            return result;
        }
        const auto byte = static_cast<unsigned char>(p[i]);
        const bool fits = i == 1 ? byte >= low && byte <= high : IsContinuation(byte);
        if (!fits) {
            // The offending byte is not counted, so the next decode starts on it: E2 82 41 gives
            // an invalid length of 2, then 'A'.
            result.length = i;
            return result;
        }
        // Six bits come from each byte: E2 82 AC gives 2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, length, true};
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        // For example, 0xE9 gives C3 A9.
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

size_t ValidUtf8Prefix(const char* p, const char* end) {
    const char* start = p;
    // ASCII bytes skip the decoder. The scan stops at the first invalid sequence, including one
    // truncated at end.
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        const Utf8Char c = DecodeUtf8(p, end);
        if (!c.valid) break;
        p += c.length;
    }
    return static_cast<size_t>(p - start);
}

}  // namespace vl
