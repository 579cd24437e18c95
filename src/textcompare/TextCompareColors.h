#pragma once
// The seven colours of text comparisons, shared by all of them: row backgrounds by compare flags,
// and the inline differences. Kept in the settings store as a colour table.

#include <array>
#include <cstdint>

#include "platform/SettingsValues.h"
#include "syntax/SyntaxColors.h"

namespace vl {

class CSettingsStore;

enum TextCompareColor : int {
    kColorIdentical = 0,
    kColorDifferent = 1,
    kColorTrivial = 2,
    kColorInserted = 3,
    kColorRemoved = 4,
    kColorInlineBackground = 5,
    kColorInlineText = 6,
};

class CTextCompareColors {
public:
    static constexpr int kColorCount = 7;
    static constexpr const char* kColorsSection = "Comparisons\\File\\Text\\Settings\\Colors";

    explicit CTextCompareColors(const PlatformColors& platform = {});

    // The built-in colours; "Identical" is the desktop's window background.
    void SetDefaultColors(const PlatformColors& platform = {});
    // 0 outside 0..6.
    ColorRef Color(int index) const;
    void SetColor(int index, ColorRef color);

    // A stored table whose count is not 7 is ignored; returns whether the stored one was used.
    bool LoadColors(const CSettingsStore& store);
    bool SaveColors(CSettingsStore& store) const;

private:
    std::array<ColorRef, kColorCount> m_colors{};
};

// The colour a row is drawn in from its flags: changed first, then trivial (only while trivial
// differences are highlighted), then ghost and unique; -1 for the plain background.
int RowColorIndex(uint32_t flags, bool highlightTrivial);

}  // namespace vl
