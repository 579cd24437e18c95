#pragma once
// Conversion between numbered code pages and UTF-16, without best-fit substitutions: a character
// that cannot be represented, and every malformed byte sequence, becomes one "?" and counts as one
// loss, and the conversion goes on behind it. Converters are kept open per thread and code page,
// so converting line by line costs no more than converting a whole file.

#include <cstddef>
#include <string>
#include <string_view>

namespace vl {

// Each returns false, with the output empty, when the code page cannot be converted here.
// `losses`, when given, is increased by the number of replaced characters.
bool CodePageToUtf16(int codePage, std::string_view bytes, std::u16string& out,
                     size_t* losses = nullptr);
bool Utf16ToCodePage(int codePage, std::u16string_view units, std::string& out,
                     size_t* losses = nullptr);
// From one code page to another through Unicode.
[[nodiscard]] bool ConvertCodePage(int fromCodePage, std::string_view bytes, int toCodePage,
                                   std::string& out, size_t* losses = nullptr);

// Appends the character `value` (a Unicode scalar value) in the code page; a character the code
// page lacks becomes "?" and counts as a loss.
bool AppendCharacter(int codePage, char32_t value, std::string& out, size_t* losses = nullptr);

// Whether every character of the code page is one byte, and no two bytes give the same
// character: then every text read from it is written back as the same bytes. False for code pages
// with lead bytes or shift sequences, and for those that cannot be converted. Worked out once per
// code page and thread.
bool CodePageIsOneByteOneCharacter(int codePage);

// Whether iconv converts between the named character set and UTF-16 in both directions.
bool CharsetConvertsBothWays(const std::string& charset);

}  // namespace vl
