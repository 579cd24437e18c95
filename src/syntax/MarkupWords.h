#pragma once
// Word lists shared by the markup languages.

#include <span>
#include <string_view>

namespace vl {

std::span<const std::string_view> HtmlElementWords();
std::span<const std::string_view> HtmlAttributeWords();
// The character entities of HTML ("nbsp", "quot", "amp", "lt", "gt" and the Latin-1 letters).
std::span<const std::string_view> EntityWords();
// The same with "apos".
std::span<const std::string_view> EntityWordsWithApos();

}  // namespace vl
