#pragma once
// The value forms that settings owners share: switches, colours, fonts and colour tables.
//
//     std::array<ColorRef, 7> colors = kBuiltInColors;
//     ReadColorTable(store, "Comparisons\\File\\Text\\Settings\\Colors", colors);
//
// A colour table is a section holding "Count" and one "Color%02d" per entry (and "Bold%02d" when
// the table has bold flags). It is read only when "Count" equals the table's size, so a table
// written by a program with another layout never mixes with this one's built-in colours.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vl {

class CSettingsStore;

// A colour: red in the low byte, then green, then blue (0x00BBGGRR).
using ColorRef = std::uint32_t;

constexpr ColorRef MakeColor(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// A switch is stored as 0 or 1; any non-zero value reads as on.
bool ReadSwitch(const CSettingsStore& store, std::string_view section, std::string_view name,
                bool defaultValue);
bool WriteSwitch(CSettingsStore& store, std::string_view section, std::string_view name,
                 bool value);

ColorRef ReadColor(const CSettingsStore& store, std::string_view section, std::string_view name,
                   ColorRef defaultValue);
bool WriteColor(CSettingsStore& store, std::string_view section, std::string_view name,
                ColorRef value);

// A font kept as "face|height|weight|italic|charset".
struct FontSetting {
    std::string face;
    int height = 14;   // logical units
    int weight = 400;  // 400 normal, 700 bold
    int italic = 0;
    int charset = 1;

    bool operator==(const FontSetting&) const = default;
};

std::string FormatFont(const FontSetting& font);
// Numbers that are missing keep their defaults; reading stops at the first one that is not a
// number. No value when the face name is empty.
[[nodiscard]] std::optional<FontSetting> ParseFont(std::string_view text);
// The stored font, or the owner's default when it is missing, has no face or cannot be read.
FontSetting ReadFont(const CSettingsStore& store, std::string_view section, std::string_view name,
                     const FontSetting& defaultFont);
bool WriteFont(CSettingsStore& store, std::string_view section, std::string_view name,
               const FontSetting& font);

// Fills colors (and bold, when given; its size must match) from the table when its "Count"
// matches; otherwise every entry keeps what it holds. A missing entry keeps its value too.
// Returns whether the stored table was used.
bool ReadColorTable(const CSettingsStore& store, std::string_view section,
                    std::span<ColorRef> colors, std::span<bool> bold = {});
bool WriteColorTable(CSettingsStore& store, std::string_view section,
                     std::span<const ColorRef> colors, std::span<const bool> bold = {});

}  // namespace vl
