/*
 * Keeps the seven comparison colours in an array indexed by TextCompareColor, guards every index
 * access, and moves the whole table to and from the settings store; RowColorIndex picks a row's
 * colour from its compare flags.
 */
#include "textcompare/TextCompareColors.h"

#include "text/SyntaxTextLine.h"

namespace vl {

CTextCompareColors::CTextCompareColors(const PlatformColors& platform) {
    SetDefaultColors(platform);
}

void CTextCompareColors::SetDefaultColors(const PlatformColors& platform) {
    // Entries follow the enum's order, so the first one is kColorIdentical and takes the
    // platform's window colour while the other six are fixed values.
    m_colors = {platform.window,           MakeColor(0xFF, 0xE0, 0xE0), MakeColor(0xE0, 0xFF, 0xFF),
                MakeColor(0xE0, 0xE0, 0xFF), MakeColor(0xF0, 0xF0, 0xF0), MakeColor(0xFF, 0xC0, 0xFF),
                MakeColor(0xFF, 0x00, 0x00)};
}

ColorRef CTextCompareColors::Color(int index) const {
    return index >= 0 && index < kColorCount ? m_colors[static_cast<size_t>(index)] : 0;
}

void CTextCompareColors::SetColor(int index, ColorRef color) {
    if (index >= 0 && index < kColorCount) m_colors[static_cast<size_t>(index)] = color;
}

bool CTextCompareColors::LoadColors(const CSettingsStore& store) {
    return ReadColorTable(store, kColorsSection, m_colors);
}

bool CTextCompareColors::SaveColors(CSettingsStore& store) const {
    return WriteColorTable(store, kColorsSection, m_colors);
}

int RowColorIndex(uint32_t flags, bool highlightTrivial) {
    if (flags & kLineChanged) return kColorDifferent;
    if (flags & kLineTrivial) {
        if (!highlightTrivial) return -1;
        // A trivial ghost row takes the removed colour, so padding rows look the same whether or
        // not their section is trivial; a trivial real row takes the trivial colour.
        return (flags & kLineGhost) ? kColorRemoved : kColorTrivial;
    }
    if (flags & kLineGhost) return kColorRemoved;
    if (flags & kLineUnique) return kColorInserted;
    return -1;
}

}  // namespace vl
