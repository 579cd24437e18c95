#include "text/UniMemFile.h"

#include "text/TextFunctions.h"

#include "platform/CodePageConverter.h"
#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vl {
namespace {

// Whether the converted line, written back in its code page, gives its bytes again. Some code
// pages give two byte sequences the same character (932 has NEC and IBM copies of many); a line
// holding the copy that is not written back would change when the file is saved, so it counts as
// a loss. A code page of one byte per character and one character per byte needs no check.
bool ConvertsBack(int codePage, std::string_view bytes, const std::string& text) {
    std::string back;
    return ConvertCodePage(DefaultCodePage(), text, codePage, back) && back == bytes;
}

// A character taken from Unicode data: its value, or invalid, and the bytes it covers.
struct UnicodeChar {
    char32_t value = 0;
    int length = 1;
    bool valid = false;
};

char32_t Unit16(const char* p, bool bigEndian) {
    const auto b0 = static_cast<unsigned char>(p[0]);
    const auto b1 = static_cast<unsigned char>(p[1]);
    return bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0;
}

// A surrogate pair is one character; a lone surrogate, and an odd byte at the end of the file,
// are invalid.
UnicodeChar DecodeUtf16(const char* p, const char* end, bool bigEndian) {
    if (end - p < 2) return {0, static_cast<int>(end - p), false};
    const char32_t unit = Unit16(p, bigEndian);
    if (IsHighSurrogate(unit) && end - p >= 4) {
        const char32_t low = Unit16(p + 2, bigEndian);
        if (IsLowSurrogate(low))
            return {0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4, true};
    }
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return {0, 2, false};
    return {unit, 2, true};
}

bool IsLineByte(unsigned char c) {
    return c == '\n' || c == '\r' || c == 0;
}

// Flags the bytes of a word that are zero. A borrow can flag a byte above a zero byte too, but
// never one below the first, so the lowest flag is always a true one.
constexpr uint64_t FlagZeroBytes(uint64_t word) {
    constexpr uint64_t ones = 0x0101010101010101u;
    return (word - ones) & ~word & (ones << 7);
}

// The first byte from p on that ends a run of line text: LF, CR or NUL, and with stopAtHigh also
// any byte of 0x80 or above. Reads eight bytes at a time, since lines are mostly long runs of
// ordinary bytes.
const char* FindLineStop(const char* p, const char* end, bool stopAtHigh) {
    constexpr uint64_t ones = 0x0101010101010101u;
    const uint64_t high = stopAtHigh ? ones << 7 : 0;
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t flags = FlagZeroBytes(word) | FlagZeroBytes(word ^ (ones * '\n')) |
                               FlagZeroBytes(word ^ (ones * '\r')) | (word & high);
        if (flags != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return p + std::countr_zero(flags) / 8;
            break;  // the bytes are checked one by one below
        }
        p += 8;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (IsLineByte(c) || (stopAtHigh && c >= 0x80)) break;
    }
    return p;
}

}  // namespace

UniMemFile::~UniMemFile() {
    CloseFile();
}

bool UniMemFile::OpenRead(const std::string& path) {
    CloseFile();
    RememberPath(path);
    if (!m_image.Open(path)) {
        SetSystemError(m_image.FailedFunction(), m_image.ErrorNumber());
        return false;
    }
    m_lineNumber = 0;
    if (!ReadStatusFromHandle(m_image.Descriptor())) {
        CloseFile();
        return false;
    }
    // A pipe reports no size of its own; what was read is the file.
    m_size = m_image.Size();
    m_pos = m_released = m_image.Data();
    return true;
}

bool UniMemFile::CloseFile() {
    m_image.Close();
    m_pos = m_released = nullptr;
    ResetOpenState();
    return true;
}

bool UniMemFile::ReadStatusIfOpen() {
    return IsFileOpen() && ReadStatusFromHandle(m_image.Descriptor());
}

bool UniMemFile::DetectSignature() {
    m_signatureRead = true;
    int skip = 0;
    const EncodingKind kind = SignatureKind(m_image.Data(), m_image.Size(), &skip);
    // Without a signature the kind stays what it was.
    if (skip) m_encodingKind = kind;
    m_pos = m_image.Data() + skip;
    return skip > 0;
}

int64_t UniMemFile::GetOffset() const {
    return m_pos ? OffsetOf(m_pos) : 0;
}

bool UniMemFile::ReadLine(std::string& text) {
    std::string ending;
    return ReadLine(text, ending);
}

bool UniMemFile::ReadLine(std::string& text, std::string& ending) {
    text.clear();
    ending.clear();
    if (!IsFileOpen() || !m_pos || m_pos >= m_image.End()) return false;
    bool read;
    if (m_encodingKind != EncodingKind::CodePage && m_encodingKind != EncodingKind::None) {
        read = ReadUnicodeLine(text, ending, m_encodingKind);
    } else if (m_codePage == 1200 || m_codePage == 1201) {
        // The 16-bit code pages: their line endings span two bytes, so they are read unit by
        // unit like the 16-bit kinds.
        read = ReadUnicodeLine(text, ending,
                               m_codePage == 1200 ? EncodingKind::Uni16Le : EncodingKind::Uni16Be);
    } else if (CodePagesEquivalent(m_codePage, DefaultCodePage())) {
        read = ReadPlainLine(text, ending);
    } else {
        read = ReadConvertedLine(text, ending);
    }
    if (!ending.empty()) ++m_lineNumber;
    // Lines read are copied out; the image behind them need not stay in memory.
    if (m_pos - m_released >= kReleaseStep) {
        m_image.ReleaseBefore(m_pos);
        m_released = m_pos;
    }
    return read;
}

void UniMemFile::TakeByteEnding(std::string& ending) {
    const char* end = m_image.End();
    if (m_pos >= end) return;
    if (*m_pos == '\n') {
        ending.assign(1, '\n');
        ++m_statistics.lfCount;
        ++m_pos;
    } else if (*m_pos == '\r') {
        // The byte after a CR counts only when it lies inside the file.
        if (m_pos + 1 < end && m_pos[1] == '\n') {
            ending.assign({'\r', '\n'});
            ++m_statistics.crlfCount;
            m_pos += 2;
        } else {
            ending.assign(1, '\r');
            ++m_statistics.crCount;
            ++m_pos;
        }
    }
}

bool UniMemFile::ReadPlainLine(std::string& text, std::string& ending) {
    const char* end = m_image.End();
    const char* p = FindLineStop(m_pos, end, /*stopAtHigh=*/false);
    text.assign(m_pos, p);
    m_pos = p;
    if (p < end && *p == 0) {
        // A NUL stops the line without belonging to it; the next read goes on behind it.
        m_statistics.RecordNul(OffsetOf(p));
        ++m_pos;
        return true;
    }
    TakeByteEnding(ending);
    return true;
}

bool UniMemFile::ReadConvertedLine(std::string& text, std::string& ending) {
    const char* end = m_image.End();
    const char* p = m_pos;
    for (; p < end && *p != '\n' && *p != '\r'; ++p)
        if (*p == 0) m_statistics.RecordNul(OffsetOf(p));
    size_t losses = 0;
    const std::string_view bytes(m_pos, static_cast<size_t>(p - m_pos));
    if (!ConvertCodePage(m_codePage, bytes, DefaultCodePage(), text, &losses))
        text = bytes;
    else if (losses == 0 && !CodePageIsOneByteOneCharacter(m_codePage) &&
             !ConvertsBack(m_codePage, bytes, text))
        losses = 1;
    m_statistics.lossCount += static_cast<int64_t>(losses);
    m_pos = p;
    TakeByteEnding(ending);
    return true;
}

bool UniMemFile::ReadUnicodeLine(std::string& text, std::string& ending, EncodingKind kind) {
    const char* end = m_image.End();
    const bool utf8 = kind == EncodingKind::Utf8;
    const bool bigEndian = kind == EncodingKind::Uni16Be;
    const int unit = utf8 ? 1 : 2;
    const int defaultCodePage = DefaultCodePage();
    const bool toUtf8 = defaultCodePage == kUtf8CodePage;
    size_t losses = 0;
    while (m_pos < end) {
        if (utf8) {
            // Plain ASCII goes over in one piece.
            const char* run = FindLineStop(m_pos, end, /*stopAtHigh=*/true);
            text.append(m_pos, run);
            m_pos = run;
            if (m_pos >= end) break;
        } else {
            const char* run = m_pos;
            while (end - run >= 2) {
                const char32_t u = Unit16(run, bigEndian);
                if (u >= 0x80 || IsLineByte(static_cast<unsigned char>(u))) break;
                text.push_back(static_cast<char>(u));
                run += 2;
            }
            m_pos = run;
            if (m_pos >= end) break;
        }
        UnicodeChar c;
        if (utf8) {
            const Utf8Char u = DecodeUtf8(m_pos, end);
            c = {u.value, u.length, u.valid};
        } else {
            c = DecodeUtf16(m_pos, end, bigEndian);
        }
        const char* at = m_pos;
        m_pos += c.length;
        if (!c.valid) {
            text.push_back('?');
            ++losses;
        } else if (c.value == '\r') {
            ending.assign(1, '\r');
            if (end - m_pos >= unit && (utf8 ? *m_pos == '\n' : Unit16(m_pos, bigEndian) == '\n')) {
                ending.push_back('\n');
                m_pos += unit;
                ++m_statistics.crlfCount;
            } else {
                ++m_statistics.crCount;
            }
            break;
        } else if (c.value == '\n') {
            ending.assign(1, '\n');
            ++m_statistics.lfCount;
            break;
        } else if (c.value == 0) {
            m_statistics.RecordNul(OffsetOf(at));
            break;
        } else if (utf8 && toUtf8) {
            text.append(at, static_cast<size_t>(c.length));
        } else if (toUtf8) {
            AppendUtf8(text, c.value);
        } else {
            AppendCharacter(defaultCodePage, c.value, text, &losses);
        }
    }
    m_statistics.lossCount += static_cast<int64_t>(losses);
    return true;
}

}  // namespace vl
