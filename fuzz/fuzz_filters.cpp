// Wildcard matching and the filter text forms. The input is a text and a name separated by a NUL:
//  - the text as the items of a command-line "filter:" value: written back and read again it
//    gives the same items and filters that judge the name alike;
//  - the text as each stored form (date, attribute letters, type words, size): what it reads as
//    is written back and reads the same;
//  - the text as a wildcard pattern against the name, which must not hang; the match ignores
//    case, "!" inverts it, "*" and the name with every character escaped match the name.
//
// Input: a flag byte (bit 0: abbreviated items), then the text, a NUL, and the name.

#include <cctype>
#include <string>

#include "FuzzSupport.h"
#include "folder/FilterTests.h"
#include "folder/FilterText.h"
#include "platform/Wildcard.h"

namespace {

void CheckFilterItems(std::string_view text, std::string_view name, bool abbreviated) {
    vl::CFileFiltersEx first;
    first.SetDefaults();
    vl::ApplyCommandLineFilterItems(first, text);
    const std::string items = vl::FormatCommandLineFilterItems(first, abbreviated);
    vl::CFileFiltersEx second;
    second.SetDefaults();
    vl::ApplyCommandLineFilterItems(second, items);
    const std::string again = vl::FormatCommandLineFilterItems(second, abbreviated);
    VLFUZZ_CHECK(again == items, "filter items changed: " + items + " -> " + again);
    const vl::CFileFilters& a = first.file;
    const vl::CFileFilters& b = second.file;
    VLFUZZ_CHECK(a.timeFrom == b.timeFrom && a.timeTo == b.timeTo && a.sizeMin == b.sizeMin &&
                     a.sizeMax == b.sizeMax && a.attributeExclude == b.attributeExclude &&
                     a.typeExclude == b.typeExclude &&
                     first.folder.attributeExclude == second.folder.attributeExclude,
                 "filters changed: " + items);
    VLFUZZ_CHECK(vl::ExcludesName(a, name) == vl::ExcludesName(b, name) &&
                     vl::ExcludesName(first.folder, name) == vl::ExcludesName(second.folder, name),
                 "filters judge the name otherwise: " + items);
}

void CheckStoredForms(std::string_view text) {
    if (const int64_t date = vl::ParseFilterDate(text); date != 0) {
        const std::string written = vl::FormatFilterDate(date);
        VLFUZZ_CHECK(vl::ParseFilterDate(written) == date, "date changed: " + written);
    }
    const uint32_t letters = vl::ParseAttributeLetters(text);
    VLFUZZ_CHECK(vl::ParseAttributeLetters(vl::FormatAttributeLetters(letters)) == letters,
                 "attributes changed");
    const uint32_t types = vl::ParseTypeWords(text);
    VLFUZZ_CHECK(vl::ParseTypeWords(vl::FormatTypeWords(types)) == types, "types changed");
    const uint64_t size = vl::ParseFilterSize(text);
    VLFUZZ_CHECK(vl::ParseFilterSize(vl::FormatFilterSize(size)) == size, "size changed");
}

std::string ChangeCase(std::string_view name, int (*change)(int)) {
    std::string out(name);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(change(c));
    return out;
}

void CheckWildcard(std::string_view pattern, std::string_view name) {
    const bool match = vl::MatchWildcard(pattern, name);
    (void)vl::IsWellFormedWildcard(pattern);
    VLFUZZ_CHECK(vl::MatchWildcard(pattern, ChangeCase(name, ::toupper)) == match &&
                     vl::MatchWildcard(pattern, ChangeCase(name, ::tolower)) == match,
                 "the match depends on case");
    if (!pattern.empty()) {
        VLFUZZ_CHECK(vl::MatchWildcard("!" + std::string(pattern), name) == !match,
                     "\"!\" does not invert the match");
    }
    VLFUZZ_CHECK(vl::MatchWildcard("*", name), "\"*\" does not match");
    std::string literal;
    for (char c : name) {
        literal += '`';
        literal += c;
    }
    VLFUZZ_CHECK(vl::MatchWildcard(literal, name), "the escaped name does not match");
    VLFUZZ_CHECK(name.empty() || vl::IsWellFormedWildcard(literal), "escaped name malformed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vlfuzz::Input input(data, size);
    const bool abbreviated = (input.Byte() & 1) != 0;
    const std::string_view rest = input.Rest();
    const size_t split = rest.find('\0');
    const std::string_view text = rest.substr(0, split);
    const std::string_view name =
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    CheckFilterItems(text, name, abbreviated);
    CheckStoredForms(text);
    CheckWildcard(text, name);
    return 0;
}
