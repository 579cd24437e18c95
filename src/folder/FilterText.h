#pragma once
// Text forms of the filter sets: the dates, attribute letters and type words that the settings
// store and comparison files hold, and the "filter:" items of the command line.
//
//     CFileFiltersEx filters;
//     filters.SetDefaults();
//     ApplyCommandLineFilterItems(filters, "ni=*.c|ae=rh");
//     std::string items = FormatCommandLineFilterItems(filters, /*abbreviated=*/true);

#include "folder/FileFilters.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

// A date "month-day-year" (decimal parts) as calendar seconds of local midnight of that day;
// 0 when the text does not hold exactly three non-empty decimal parts, names no real day, or
// lies before 1970.
[[nodiscard]] int64_t ParseFilterDate(std::string_view text);
// "%m-%d-%Y" of the local day that holds the time; empty for 0 (no bound).
std::string FormatFilterDate(int64_t time);

// Stored form: "R", "A", "S", "H" for read-only, archive, system, hidden, in that order.
std::string FormatAttributeLetters(uint32_t mask);
// Each of the upper-case letters "R", "A", "S", "H" found anywhere adds its bit.
[[nodiscard]] uint32_t ParseAttributeLetters(std::string_view text);

// Stored form: "Text", "Binary", "Directory" for the set bits, joined by ';'.
std::string FormatTypeWords(uint32_t mask);
// Pieces between ';' compared without regard to case with the three words; others are ignored.
[[nodiscard]] uint32_t ParseTypeWords(std::string_view text);

// Decimal byte count, empty for 0.
std::string FormatFilterSize(uint64_t size);
// Decimal byte count; empty, negative or malformed text gives 0 (no bound).
[[nodiscard]] uint64_t ParseFilterSize(std::string_view text);

// Applies one command-line filter item ("KEY=VALUE", long or short key); false when the key is
// unknown. A value that does not parse leaves its field as it was.
bool ApplyCommandLineFilterItem(CFileFiltersEx& filters, std::string_view item);
// Applies the '|'-separated items of a "filter:" value in order; empty items are skipped. "\|"
// stands for a '|' inside a value.
void ApplyCommandLineFilterItems(CFileFiltersEx& filters, std::string_view value);
// The items that rebuild the filters on a command line, joined by '|' with a '|' inside a value
// written "\|" (no quotes around the whole); empty when the filters let everything through.
std::string FormatCommandLineFilterItems(const CFileFiltersEx& filters, bool abbreviated);

// Appends a name to an exclusion list: the name alone when the list is empty, else ";" and
// the name.
void AddToExcludeList(std::string& list, std::string_view name);

}  // namespace vl
