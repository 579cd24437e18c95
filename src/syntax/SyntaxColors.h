#pragma once
// The syntax colour table: 20 colours (0x00BBGGRR) with a bold flag each, indexed by the colour
// numbers the parsers write (SyntaxColour). Kept in the settings store as a colour table with
// bold flags.

#include <array>

#include "platform/SettingsValues.h"

namespace vl {

class CSettingsStore;

// The desktop's own colours that some entries default to; the user interface fills them from its
// palette, the values here are the usual light theme.
struct PlatformColors {
    ColorRef window = 0xFFFFFF;
    ColorRef windowText = 0x000000;
    ColorRef scrollBar = 0xC8C8C8;
    ColorRef highlight = 0xD77800;
};

class CSyntaxColors {
public:
    static constexpr int kColorCount = 20;
    static constexpr const char* kColorsSection = "Components\\SyntaxEdit\\Settings\\Colors";

    CSyntaxColors();
    virtual ~CSyntaxColors() = default;

    // The built-in table ("Defaults" of the options page).
    void SetDefaultColors(const PlatformColors& platform = {});

    // 0 (black, not bold) outside 0..19.
    ColorRef Color(int index) const;
    bool Bold(int index) const;
    void SetColor(int index, ColorRef color);
    void SetBold(int index, bool bold);

    // A stored table whose count is not 20 is ignored and the colours stay as they are; returns
    // whether the stored table was used.
    bool LoadColors(const CSettingsStore& store);
    bool SaveColors(CSettingsStore& store) const;

private:
    std::array<ColorRef, kColorCount> m_colors{};
    std::array<bool, kColorCount> m_bold{};
};

}  // namespace vl
