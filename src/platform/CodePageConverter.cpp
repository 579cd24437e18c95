#include "platform/CodePageConverter.h"

#include "platform/CodePages.h"
#include "platform/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace vl {
namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char* kHostUtf16 = "UTF-16LE";
#else
constexpr const char* kHostUtf16 = "UTF-16BE";
#endif

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Open converters of this thread; an iconv descriptor carries shift state and must not be shared.
class ConverterCache {
public:
    ~ConverterCache() {
        for (auto& [key, cd] : m_open)
            if (cd != kNoConverter) iconv_close(cd);
    }
    // toUnicode: from the code page to UTF-16, else the other way.
    iconv_t Get(int codePage, bool toUnicode) {
        const auto key = std::make_pair(codePage, toUnicode);
        auto it = m_open.find(key);
        if (it != m_open.end()) return it->second;
        const std::string charset = CodePageCharset(codePage);
        iconv_t cd = kNoConverter;
        if (!charset.empty())
            cd = toUnicode ? iconv_open(kHostUtf16, charset.c_str())
                           : iconv_open(charset.c_str(), kHostUtf16);
        m_open.emplace(key, cd);
        return cd;
    }

private:
    std::map<std::pair<int, bool>, iconv_t> m_open;
};

ConverterCache& Converters() {
    thread_local ConverterCache cache;
    return cache;
}

// The UTF-8 form of every byte of a single-byte code page, so that its text converts to UTF-8
// by table instead of through iconv for each line.
struct ByteTable {
    bool singleByte = false;
    struct Entry {
        char bytes[4];
        unsigned char length;  // 0: the byte stands for no character
    } entries[256] = {};
};

ByteTable BuildByteTable(iconv_t cd) {
    ByteTable table;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t units[4];
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(units);
        size_t outLeft = sizeof units;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            // A lead byte waiting for more, or a shift: not a single-byte code page.
            if (errno != EILSEQ) return {};
            continue;
        }
        if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
        const size_t count = static_cast<size_t>(outPtr - reinterpret_cast<char*>(units)) / 2;
        if (count != 1 || IsHighSurrogate(units[0]) || IsLowSurrogate(units[0])) return {};
        std::string utf8;
        AppendUtf8(utf8, units[0]);
        ByteTable::Entry& entry = table.entries[b];
        std::memcpy(entry.bytes, utf8.data(), utf8.size());
        entry.length = static_cast<unsigned char>(utf8.size());
    }
    table.singleByte = true;
    return table;
}

const ByteTable& ByteTableFor(int codePage) {
    thread_local std::map<int, ByteTable> tables;
    auto it = tables.find(codePage);
    if (it != tables.end()) return it->second;
    iconv_t cd = Converters().Get(codePage, /*toUnicode=*/true);
    return tables.emplace(codePage, cd == kNoConverter ? ByteTable{} : BuildByteTable(cd))
        .first->second;
}

void Count(size_t* losses, size_t n = 1) {
    if (losses) *losses += n;
}

// A growable output area over a std::string or std::u16string, in bytes.
template <class String>
class Output {
public:
    explicit Output(String& s, size_t bytesHint) : m_s(s) {
        m_s.resize(std::max<size_t>(16, bytesHint / sizeof(typename String::value_type) + 8));
        m_used = 0;
    }
    char* Next() { return reinterpret_cast<char*>(m_s.data()) + m_used; }
    size_t Left() const { return m_s.size() * sizeof(typename String::value_type) - m_used; }
    void Advance(char* next) {
        m_used = static_cast<size_t>(next - reinterpret_cast<char*>(m_s.data()));
    }
    void Grow() { m_s.resize(m_s.size() * 2); }
    void Finish() { m_s.resize(m_used / sizeof(typename String::value_type)); }

private:
    String& m_s;
    size_t m_used;
};

// Runs iconv over the input. onBadInput(in, inLeft, out, error) handles one bad spot (EILSEQ or
// EINVAL): it must consume input and may write a replacement through Output.
template <class String, class OnBad>
void RunIconv(iconv_t cd, const char* input, size_t length, Output<String>& out, OnBad onBadInput) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input);
    size_t inLeft = length;
    while (inLeft > 0) {
        char* next = out.Next();
        size_t outLeft = out.Left();
        const size_t done = iconv(cd, &in, &inLeft, &next, &outLeft);
        const int error = errno;
        out.Advance(next);
        if (done != static_cast<size_t>(-1)) break;
        if (error == E2BIG)
            out.Grow();
        else
            onBadInput(in, inLeft, out, error);
    }
    // Back to the initial shift state, for encodings that shift.
    for (;;) {
        char* next = out.Next();
        size_t outLeft = out.Left();
        const size_t done = iconv(cd, nullptr, nullptr, &next, &outLeft);
        const int error = errno;
        out.Advance(next);
        if (done != static_cast<size_t>(-1) || error != E2BIG) break;
        out.Grow();
    }
    out.Finish();
}

// Writes one replacement unit into UTF-16 output.
void PutUnit(Output<std::u16string>& out, char16_t unit) {
    if (out.Left() < sizeof unit) out.Grow();
    char* next = out.Next();
    std::memcpy(next, &unit, sizeof unit);
    out.Advance(next + sizeof unit);
}

// Appends a Unicode scalar value as one unit or as a surrogate pair.
void AppendUtf16(std::u16string& out, char32_t value) {
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
        return;
    }
    out.push_back(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
}

void Utf8ToUtf16(std::string_view bytes, std::u16string& out, size_t* losses) {
    out.clear();
    out.reserve(bytes.size());
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const Utf8Char c = DecodeUtf8(p, end);
        p += c.length;
        if (!c.valid) {
            out.push_back(u'?');
            Count(losses);
        } else {
            AppendUtf16(out, c.value);
        }
    }
}

void Utf16ToUtf8(std::u16string_view units, std::string& out, size_t* losses) {
    out.clear();
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out.push_back('?');
            Count(losses);
        } else {
            AppendUtf8(out, unit);
        }
    }
}

}  // namespace

bool CodePageToUtf16(int codePage, std::string_view bytes, std::u16string& out, size_t* losses) {
    codePage = ResolveCodePage(codePage);
    if (codePage == kUtf8CodePage) {
        Utf8ToUtf16(bytes, out, losses);
        return true;
    }
    out.clear();
    iconv_t cd = Converters().Get(codePage, /*toUnicode=*/true);
    if (cd == kNoConverter) return false;
    Output<std::u16string> output(out, bytes.size() * 2);
    RunIconv(cd, bytes.data(), bytes.size(), output,
             [&](char*& in, size_t& inLeft, Output<std::u16string>& o, int error) {
                 // A byte that starts no character, or a character cut off at the end: one "?"
                 // for it and go on with the next byte.
                 PutUnit(o, u'?');
                 Count(losses);
                 const size_t skip = error == EINVAL ? inLeft : 1;
                 in += skip;
                 inLeft -= skip;
             });
    return true;
}

bool Utf16ToCodePage(int codePage, std::u16string_view units, std::string& out, size_t* losses) {
    codePage = ResolveCodePage(codePage);
    if (codePage == kUtf8CodePage) {
        Utf16ToUtf8(units, out, losses);
        return true;
    }
    out.clear();
    iconv_t cd = Converters().Get(codePage, /*toUnicode=*/false);
    if (cd == kNoConverter) return false;
    Output<std::string> output(out, units.size() + units.size() / 2);
    RunIconv(cd, reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t),
             output, [&](char*& in, size_t& inLeft, Output<std::string>& o, int) {
                 // Skip the character the code page lacks (a surrogate pair is one character)
                 // and put the code page's own "?" in its place, through the converter so that a
                 // shifting encoding stays in step.
                 Count(losses);
                 char16_t unit;
                 std::memcpy(&unit, in, sizeof unit);
                 size_t skip = inLeft < 2 ? inLeft : 2;
                 if (IsHighSurrogate(unit) && inLeft >= 4) {
                     char16_t following;
                     std::memcpy(&following, in + 2, sizeof following);
                     if (IsLowSurrogate(following)) skip = 4;
                 }
                 in += skip;
                 inLeft -= skip;
                 char16_t question = u'?';
                 for (;;) {
                     char* q = reinterpret_cast<char*>(&question);
                     size_t qLeft = sizeof question;
                     char* next = o.Next();
                     size_t outLeft = o.Left();
                     const size_t r = iconv(cd, &q, &qLeft, &next, &outLeft);
                     o.Advance(next);
                     if (r == static_cast<size_t>(-1) && errno == E2BIG) {
                         o.Grow();
                         continue;
                     }
                     break;
                 }
             });
    return true;
}

bool ConvertCodePage(int fromCodePage, std::string_view bytes, int toCodePage, std::string& out,
                     size_t* losses) {
    fromCodePage = ResolveCodePage(fromCodePage);
    if (ResolveCodePage(toCodePage) == kUtf8CodePage && fromCodePage != kUtf8CodePage) {
        const ByteTable& table = ByteTableFor(fromCodePage);
        if (table.singleByte) {
            out.clear();
            out.reserve(bytes.size() + bytes.size() / 2);
            for (char c : bytes) {
                const ByteTable::Entry& entry = table.entries[static_cast<unsigned char>(c)];
                if (entry.length) {
                    out.append(entry.bytes, entry.length);
                } else {
                    out.push_back('?');
                    Count(losses);
                }
            }
            return true;
        }
    }
    thread_local std::u16string units;
    if (!CodePageToUtf16(fromCodePage, bytes, units, losses)) {
        out.clear();
        return false;
    }
    return Utf16ToCodePage(toCodePage, units, out, losses);
}

bool AppendCharacter(int codePage, char32_t value, std::string& out, size_t* losses) {
    codePage = ResolveCodePage(codePage);
    if (codePage == kUtf8CodePage) {
        if (IsHighSurrogate(value) || IsLowSurrogate(value) || value > 0x10FFFF) {
            out.push_back('?');
            Count(losses);
        } else {
            AppendUtf8(out, value);
        }
        return true;
    }
    std::u16string units;
    if (value > 0x10FFFF) {
        units = u"?";
        Count(losses);
    } else {
        AppendUtf16(units, value);
    }
    thread_local std::string piece;
    if (!Utf16ToCodePage(codePage, units, piece, losses)) return false;
    out += piece;
    return true;
}

bool CharsetConvertsBothWays(const std::string& charset) {
    iconv_t to = iconv_open(kHostUtf16, charset.c_str());
    if (to == kNoConverter) return false;
    iconv_close(to);
    iconv_t from = iconv_open(charset.c_str(), kHostUtf16);
    if (from == kNoConverter) return false;
    iconv_close(from);
    return true;
}

namespace {

// The single character a byte sequence converts to without loss, or -1.
int OnlyCharacter(int codePage, std::string_view bytes) {
    std::u16string out;
    size_t losses = 0;
    if (!CodePageToUtf16(codePage, bytes, out, &losses) || losses != 0 || out.size() != 1)
        return -1;
    return out[0];
}

bool ProbeOneByteOneCharacter(int codePage) {
    std::map<int, int> seen;  // character -> byte
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const char lead = static_cast<char>(byte);
        const int character = OnlyCharacter(codePage, std::string_view(&lead, 1));
        if (character < 0) {
            // ASCII that does not stand alone is a shift or escape byte (ISO-2022, UTF-7).
            if (byte < 0x80) return false;
            // A byte that is nothing alone but something with a byte after it is a lead byte.
            for (const char trail : {'\x40', '\x41', '\x30', '\x80', '\xA1'}) {
                const char pair[2] = {lead, trail};
                std::u16string out;
                size_t losses = 0;
                if (CodePageToUtf16(codePage, std::string_view(pair, 2), out, &losses) &&
                    losses == 0)
                    return false;
            }
            continue;
        }
        if (!seen.emplace(character, byte).second) return false;
    }
    return true;
}

}  // namespace

bool CodePageIsOneByteOneCharacter(int codePage) {
    thread_local std::map<int, bool> known;
    const auto found = known.find(codePage);
    if (found != known.end()) return found->second;
    const bool simple = ProbeOneByteOneCharacter(codePage);
    known.emplace(codePage, simple);
    return simple;
}

}  // namespace vl
