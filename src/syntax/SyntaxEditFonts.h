#pragma once
// The editor's screen font and the four variants drawn from it. Only "Courier" faces get a real
// bold and italic; any other face draws every variant like the normal font, so that bold
// keywords never change the width of a line in a fixed-pitch layout.

#include "platform/SettingsValues.h"

namespace vl {

class CSettingsStore;

class CSyntaxEditFonts {
public:
    enum FontVariant { kNormal = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };
    static constexpr const char* kFontsSection = "Components\\SyntaxEdit\\Settings\\Fonts";

    CSyntaxEditFonts();
    virtual ~CSyntaxEditFonts() = default;

    // "Courier New", height 14, weight 400, not italic, character set 1.
    static FontSetting DefaultScreenFont();

    const FontSetting& ScreenFont() const { return m_screen; }
    void SetScreenFont(const FontSetting& font) { m_screen = font; }
    // The description of one variant of the screen font.
    FontSetting Variant(FontVariant variant) const;

    // An empty or unreadable stored value gives the default font.
    bool LoadFonts(const CSettingsStore& store);
    bool SaveFonts(CSettingsStore& store) const;

private:
    friend struct SyntaxEditFontFields;

    FontSetting m_screen;
};

}  // namespace vl
