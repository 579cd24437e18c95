/*
 * Reads, classifies and converts text-file bytes. SignatureKind finds a byte order mark and is
 * used both by SniffEncoding, on the first three bytes, and by DetectFileKind, on the first block.
 * ConvertText copies the bytes unchanged when no conversion is needed. Otherwise it decodes them
 * into 16-bit units with ToUnits and encodes those with FromUnits. The line-ending helpers work
 * from the counts in TextStatistics or from the ending text itself.
 */
#include "text/TextFunctions.h"

#include "platform/CodePageConverter.h"
#include "platform/CodePages.h"
#include "platform/FileDescriptor.h"
#include "platform/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vl {
namespace {

// 16-bit units from bytes in either byte order; an odd last byte becomes "?".
void UnitsFromBytes(const char* bytes, size_t length, bool bigEndian, std::u16string& units,
                    size_t* losses) {
    // Only whole byte pairs become units; for example, 5 bytes give 2 units from bytes 0 to 3, and
    // byte 4 adds a "?". The losses pointer may be null.
    units.resize(length / 2);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < units.size(); ++i) {
        const unsigned char b0 = b[2 * i], b1 = b[2 * i + 1];
        // For example, the bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian
        // order.
        units[i] = static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    if (length % 2) {
        units.push_back(u'?');
        if (losses) ++*losses;
    }
}

void BytesFromUnits(std::u16string_view units, bool bigEndian, std::string& out) {
    // Every unit becomes exactly two bytes, with the high byte first only for big-endian; no
    // signature is written here.
    out.resize(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const auto high = static_cast<char>(units[i] >> 8);
        const auto low = static_cast<char>(units[i] & 0xFF);
        out[2 * i] = bigEndian ? high : low;
        out[2 * i + 1] = bigEndian ? low : high;
    }
}

bool ToUnits(EncodingKind kind, int codePage, const char* bytes, size_t length,
             std::u16string& units, size_t* losses) {
    switch (kind) {
        case EncodingKind::Uni16Le:
        case EncodingKind::Uni16Be:
            UnitsFromBytes(bytes, length, kind == EncodingKind::Uni16Be, units, losses);
            return true;
        case EncodingKind::Utf8:
            return CodePageToUtf16(kUtf8CodePage, std::string_view(bytes, length), units, losses);
        case EncodingKind::CodePage:
        case EncodingKind::None:
            return CodePageToUtf16(codePage, std::string_view(bytes, length), units, losses);
    }
    // Reached only for a kind value that none of the cases names.
    return false;
}

bool FromUnits(std::u16string_view units, EncodingKind kind, int codePage, std::string& out,
               size_t* losses) {
    switch (kind) {
        case EncodingKind::Uni16Le:
        case EncodingKind::Uni16Be:
            BytesFromUnits(units, kind == EncodingKind::Uni16Be, out);
            return true;
        case EncodingKind::Utf8:
            return Utf16ToCodePage(kUtf8CodePage, units, out, losses);
        case EncodingKind::CodePage:
        case EncodingKind::None:
            return Utf16ToCodePage(codePage, units, out, losses);
    }
    return false;
}

bool IsUtf8(EncodingKind kind, int codePage) {
    // A CodePage or None kind whose code page resolves to the UTF-8 code page also counts as
    // UTF-8.
    return kind == EncodingKind::Utf8 ||
           ((kind == EncodingKind::CodePage || kind == EncodingKind::None) &&
            ResolveCodePage(codePage) == kUtf8CodePage);
}

}  // namespace

EncodingKind SignatureKind(const char* bytes, size_t size, int* length) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    EncodingKind kind = EncodingKind::CodePage;
    int skip = 0;
    // FF FE is tested before FE FF, and UTF-8 needs all three of EF BB BF; for example, "EF BB BF
    // 41" gives Utf8 with length 3. Input that is too short simply fails each test.
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        kind = EncodingKind::Uni16Le;
        skip = 2;
    } else if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        kind = EncodingKind::Uni16Be;
        skip = 2;
    } else if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        kind = EncodingKind::Utf8;
        skip = 3;
    }
    if (length) *length = skip;
    return kind;
}

std::string_view LineEndingText(LineEndingStyle style) {
    switch (style) {
        case LineEndingStyle::Lf:
            return "\n";
        case LineEndingStyle::Cr:
            return "\r";
        default:
            return "\r\n";
    }
}

std::string WithLineFeeds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is one ending, so "a\r\nb\rc" becomes "a\nb\nc".
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += '\n';
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string_view LineEndingName(std::string_view ending) {
    if (ending.empty()) return "";
    if (ending == "\r\n") return "CRLF";
    if (ending == "\n") return "LF";
    if (ending == "\r") return "CR";
    return "?";
}

LineEndingStyle DecideLineEndingStyle(const TextStatistics& s) {
    // Ties favour CRLF. For example, CR 2, LF 5 and CRLF 5 fails both tests (5 is not above 5) and
    // gives Crlf.
    if (s.crCount > s.lfCount && s.crCount > s.crlfCount) return LineEndingStyle::Cr;
    if (s.lfCount > s.crlfCount) return LineEndingStyle::Lf;
    return LineEndingStyle::Crlf;
}

bool HasMixedLineEndings(const TextStatistics& s) {
    // Each comparison counts as 0 or 1, so two or more kinds that are present make the sum exceed
    // 1.
    return (s.crCount > 0) + (s.lfCount > 0) + (s.crlfCount > 0) > 1;
}

bool CodePagesEquivalent(int a, int b) {
    return ResolveCodePage(a) == ResolveCodePage(b);
}

bool ConvertText(EncodingKind sourceKind, int sourceCodePage, const char* bytes, size_t length,
                 EncodingKind targetKind, int targetCodePage, std::string& out, size_t* losses) {
    // An odd trailing byte is copied as it is here, and no loss is counted.
    if (sourceKind == targetKind && IsUnicodeKind(sourceKind)) {
        out.assign(bytes, length);
        return true;
    }
    if (sourceKind == EncodingKind::CodePage && targetKind == EncodingKind::CodePage &&
        CodePagesEquivalent(sourceCodePage, targetCodePage)) {
        out.assign(bytes, length);
        return true;
    }
    // UTF-8 to UTF-8 by another name: well-formed text goes over as it is.
    if (IsUtf8(sourceKind, sourceCodePage) && IsUtf8(targetKind, targetCodePage) &&
        ValidUtf8Prefix(bytes, bytes + length) == length) {
        out.assign(bytes, length);
        return true;
    }
    // The buffer is reused by later calls on the same thread, and ToUnits refills it each time. On
    // failure `out` is cleared, so a caller never sees partial output.
    thread_local std::u16string units;
    if (!ToUnits(sourceKind, sourceCodePage, bytes, length, units, losses) ||
        !FromUnits(units, targetKind, targetCodePage, out, losses)) {
        out.clear();
        return false;
    }
    return true;
}

SniffedEncoding SniffEncoding(const std::string& path) {
    SniffedEncoding result;
    // The code page stays the default even when a signature is found. A missing or unopenable file
    // gives CodePage.
    result.codePage = DefaultCodePage();
    const UniqueFd fd = OpenRegularFile(path);
    if (!fd) return result;
    char head[3];
    const IoResult got = PreadAll(fd.get(), head, sizeof head, 0);
    if (got.Ok() && got.size > 0) result.kind = SignatureKind(head, got.size);
    return result;
}

FileKind DetectFileKind(const std::string& path) {
    bool stream = false;
    const UniqueFd fd = OpenRegularFile(path, &stream);
    // The stream flag is checked before the descriptor, so a pipe or device counts as text without
    // being read.
    if (stream) return FileKind::Text;  // a pipe or device: compared as text, and not drained here
    if (!fd) return FileKind::Unknown;
    enum { kBlock = 4096 };
    char block[kBlock];
    bool first = true;
    for (;;) {
        const IoResult got = ReadAll(fd.get(), block, kBlock);
        if (!got.Ok()) return FileKind::Unknown;
        // 16-bit text is full of zero bytes; its signature says it is text all the same.
        if (first && SignatureKind(block, got.size) != EncodingKind::CodePage) return FileKind::Text;
        first = false;
        // A NUL in any block makes the file Binary. A block shorter than 4096 bytes ends the loop,
        // so an empty file, or one whose size is a multiple of 4096 that ends in a zero-byte read,
        // is Text.
        if (std::memchr(block, 0, got.size)) return FileKind::Binary;
        if (got.size < kBlock) return FileKind::Text;
    }
}

}  // namespace vl
