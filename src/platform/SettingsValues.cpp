/*
 * Maps switches, colours, fonts and colour tables onto the store's integer and string values.
 * Switches and colours are plain integers. A font is one bar-separated string, parsed back with
 * defaults for missing numbers. A colour table is a "Count" plus numbered entries, written inside
 * one batch so that all of them reach the file in one replace.
 */
#include "platform/SettingsValues.h"

#include "platform/SettingsStore.h"

#include <charconv>
#include <cstdio>

namespace vl {

namespace {

// The names of a colour table's values, spelled once for reading and writing.
constexpr const char* kCount = "Count";
constexpr const char* kColorPrefix = "Color";
constexpr const char* kBoldPrefix = "Bold";

std::string EntryName(const char* prefix, size_t index) {
    char name[32];
    // "%02zu" pads to two digits: index 3 gives "Color03", index 12 gives "Color12", and index 100
    // gives "Color100".
    std::snprintf(name, sizeof name, "%s%02zu", prefix, index);
    return name;
}

// Reads a leading decimal number as the C library's "%d" would; false when there is none.
bool LeadingNumber(std::string_view text, int& number, bool& whole) {
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    // std::from_chars accepts neither leading blanks nor a "+", which "%d" skips, so both are
    // passed over here first.
    if (start < text.size() && text[start] == '+') ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc()) return false;
    // from_chars has stored the digits even when text follows them: "700x" sets 700 with whole
    // false. An out-of-range or missing number leaves number untouched and returns false.
    whole = end == last;
    return true;
}

}  // namespace

bool ReadSwitch(const CSettingsStore& store, std::string_view section, std::string_view name,
                bool defaultValue) {
    return store.GetProfileInt(section, name, defaultValue ? 1 : 0) != 0;
}

bool WriteSwitch(CSettingsStore& store, std::string_view section, std::string_view name,
                 bool value) {
    return store.WriteProfileInt(section, name, value ? 1 : 0);
}

ColorRef ReadColor(const CSettingsStore& store, std::string_view section, std::string_view name,
                   ColorRef defaultValue) {
    return static_cast<ColorRef>(
        store.GetProfileInt(section, name, static_cast<int>(defaultValue)));
}

bool WriteColor(CSettingsStore& store, std::string_view section, std::string_view name,
                ColorRef value) {
    return store.WriteProfileInt(section, name, static_cast<int>(value));
}

std::string FormatFont(const FontSetting& font) {
    return font.face + "|" + std::to_string(font.height) + "|" + std::to_string(font.weight) + "|" +
           std::to_string(font.italic) + "|" + std::to_string(font.charset);
}

std::optional<FontSetting> ParseFont(std::string_view text) {
    FontSetting font;
    const size_t bar = text.find('|');
    font.face = std::string(text.substr(0, bar));
    if (font.face.empty()) return std::nullopt;
    int* const numbers[] = {&font.height, &font.weight, &font.italic, &font.charset};
    // Without a bar, start is npos and the loop ends at once, leaving every number at its default.
    size_t start = bar;
    for (int* number : numbers) {
        if (start == std::string_view::npos) break;
        const size_t next = text.find('|', start + 1);
        // For the last piece, next is npos and the length wraps around, which substr clamps to the
        // end of the text.
        const std::string_view piece = text.substr(start + 1, next - (start + 1));
        bool whole = false;
        // Example: for "Mono|12x|700", height becomes 12 and reading stops, so weight keeps 400.
        if (!LeadingNumber(piece, *number, whole)) break;
        // "%d" stops after the digits; whatever follows them ends the reading.
        if (!whole) break;
        start = next;
    }
    return font;
}

FontSetting ReadFont(const CSettingsStore& store, std::string_view section, std::string_view name,
                     const FontSetting& defaultFont) {
    return ParseFont(store.GetProfileString(section, name, "")).value_or(defaultFont);
}

bool WriteFont(CSettingsStore& store, std::string_view section, std::string_view name,
               const FontSetting& font) {
    return store.WriteProfileString(section, name, FormatFont(font));
}

bool ReadColorTable(const CSettingsStore& store, std::string_view section,
                    std::span<ColorRef> colors, std::span<bool> bold) {
    // A default of -1 tells a missing Count apart from a stored empty table, which matches an
    // empty colors span.
    const int count = store.GetProfileInt(section, kCount, -1);
    if (count < 0 || static_cast<size_t>(count) != colors.size()) return false;
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = ReadColor(store, section, EntryName(kColorPrefix, i), colors[i]);
    for (size_t i = 0; i < bold.size() && i < colors.size(); ++i)
        bold[i] = ReadSwitch(store, section, EntryName(kBoldPrefix, i), bold[i]);
    return true;
}

bool WriteColorTable(CSettingsStore& store, std::string_view section,
                     std::span<const ColorRef> colors, std::span<const bool> bold) {
    store.BeginBatch();
    // "&& ok" comes last so that every write is still tried after one fails.
    bool ok = store.WriteProfileInt(section, kCount, static_cast<int>(colors.size()));
    for (size_t i = 0; i < colors.size(); ++i)
        ok = WriteColor(store, section, EntryName(kColorPrefix, i), colors[i]) && ok;
    for (size_t i = 0; i < bold.size() && i < colors.size(); ++i)
        ok = WriteSwitch(store, section, EntryName(kBoldPrefix, i), bold[i]) && ok;
    // EndBatch is evaluated first, so the batch is always closed even when ok is false.
    return store.EndBatch() && ok;
}

}  // namespace vl
