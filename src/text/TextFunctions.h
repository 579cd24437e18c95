#pragma once
// Free operations on text files: file kind, encoding sniffing, line-ending styles and conversion
// between encodings.

#include "text/EncodingKind.h"
#include "text/TextStatistics.h"

#include "platform/SystemError.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vl {

// "\n" for Lf, "\r" for Cr, "\r\n" for every other value.
std::string_view LineEndingText(LineEndingStyle style);

// The text with every line ending ("\r\n", "\r" or "\n") written as "\n".
std::string WithLineFeeds(std::string_view text);

// "CRLF", "LF" or "CR"; "?" for any other non-empty text; "" for the empty text.
std::string_view LineEndingName(std::string_view ending);

// The style most of the file's line endings have: CR when lone CRs outnumber both others, else
// LF when lone LFs outnumber CR LF pairs, else CR LF (also for a file without line endings).
LineEndingStyle DecideLineEndingStyle(const TextStatistics& statistics);

// More than one kind of line ending occurs.
bool HasMixedLineEndings(const TextStatistics& statistics);

// Equal once the aliases 0, 1 and 3 are replaced by the code pages they stand for.
bool CodePagesEquivalent(int a, int b);

// Converts bytes of one encoding into another; the code pages matter for EncodingKind::CodePage
// (and for None, which is written like CodePage but always goes through Unicode). Characters the
// target cannot hold, and malformed input, become "?" and are added to *losses. False when a code
// page cannot be converted or a kind is unknown.
[[nodiscard]] bool ConvertText(EncodingKind sourceKind, int sourceCodePage, const char* bytes,
                               size_t length, EncodingKind targetKind, int targetCodePage,
                               std::string& out, size_t* losses = nullptr);

// The kind whose signature (byte order mark) the bytes start with, and the signature's length in
// bytes (0 and CodePage when there is none).
EncodingKind SignatureKind(const char* bytes, size_t size, int* length = nullptr);

struct SniffedEncoding {
    EncodingKind kind = EncodingKind::CodePage;
    int codePage = 0;
};

// The signature's kind when the file starts with one, else CodePage; the code page is always the
// default code page. Reads at most three bytes.
[[nodiscard]] SniffedEncoding SniffEncoding(const std::string& path);

// Whether a file is compared as text or as binary. The numbers are the ones a file kind is
// reported and cached with.
enum class FileKind : int32_t {
    Unknown = -1,  // the path is empty, missing or cannot be read
    Text = 1,
    Binary = 2,  // holds a NUL byte and has no signature
};

[[nodiscard]] FileKind DetectFileKind(const std::string& path);

}  // namespace vl
