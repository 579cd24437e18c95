/*
 * Holds the 20 syntax colours and their bold flags. They are filled from built-in defaults on
 * construction and loaded or saved as one colour table under kColorsSection. Every accessor checks
 * the index with InRange, so an index outside 0..19 reads as black and not bold, and writes to it
 * are ignored.
 */
#include "syntax/SyntaxColors.h"

#include "platform/SettingsStore.h"

namespace vl {

namespace {

bool InRange(int index) {
    return index >= 0 && index < CSyntaxColors::kColorCount;
}

}  // namespace

CSyntaxColors::CSyntaxColors() {
    SetDefaultColors();
}

void CSyntaxColors::SetDefaultColors(const PlatformColors& platform) {
    // Values are 0x00BBGGRR, so 0xFF0000 is blue and 0x000080 is dark red. Entries 1 to 5 take the
    // desktop's colours.
    m_colors = {
        0x000080,             // 0  editor drawing
        platform.window,      // 1  editor drawing
        platform.window,      // 2  background
        platform.windowText,  // 3  normal text
        platform.scrollBar,   // 4  editor drawing
        platform.highlight,   // 5  editor drawing
        0xFFFFFF,             // 6  editor drawing
        0xE1987B,             // 7  editor drawing
        0x00FFFF,             // 8  editor drawing
        0xFF0000,             // 9  keywords
        0x800080,             // 10 function names
        0x008000,             // 11 comments
        0x0000FF,             // 12 numbers
        0x606060,             // 13 operators
        0x000080,             // 14 strings
        0xC08000,             // 15 preprocessor
        0x000080,             // 16 editor drawing
        0x000080,             // 17 editor drawing
        0x800000,             // 18 second keyword set
        0xC08000,             // 19 third keyword set
    };
    // Only entry 9, the keywords, is bold; fill clears any flags left from an earlier table.
    m_bold.fill(false);
    m_bold[9] = true;
}

ColorRef CSyntaxColors::Color(int index) const {
    return InRange(index) ? m_colors[static_cast<size_t>(index)] : 0;
}

bool CSyntaxColors::Bold(int index) const {
    return InRange(index) && m_bold[static_cast<size_t>(index)];
}

void CSyntaxColors::SetColor(int index, ColorRef color) {
    if (InRange(index)) m_colors[static_cast<size_t>(index)] = color;
}

void CSyntaxColors::SetBold(int index, bool bold) {
    if (InRange(index)) m_bold[static_cast<size_t>(index)] = bold;
}

bool CSyntaxColors::LoadColors(const CSettingsStore& store) {
    // Loading and saving use the same section, so a saved table reads back.
    return ReadColorTable(store, kColorsSection, m_colors, m_bold);
}

bool CSyntaxColors::SaveColors(CSettingsStore& store) const {
    return WriteColorTable(store, kColorsSection, m_colors, m_bold);
}

}  // namespace vl
