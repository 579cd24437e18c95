/*
 * Holds the editor's screen font and derives bold and italic variants from it. The font is read
 * and written through a one-entry field table, which binds the value name "Screen" in
 * kFontsSection to m_screen.
 */
#include "syntax/SyntaxEditFonts.h"

#include "platform/SettingsFields.h"
#include "platform/SettingsStore.h"
#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

constexpr const char* kScreen = "Screen";

// A case-blind prefix test: "Courier New" and "courier" both pass.
bool IsCourierFace(const std::string& face) {
    return syntax::StartsAt(face, 0, "courier", /*ignoreCase=*/true);
}

}  // namespace

CSyntaxEditFonts::CSyntaxEditFonts() : m_screen(DefaultScreenFont()) {}

FontSetting CSyntaxEditFonts::DefaultScreenFont() {
    FontSetting font;
    font.face = "Courier New";
    font.height = 14;
    font.weight = 400;
    font.italic = 0;
    font.charset = 1;
    return font;
}

FontSetting CSyntaxEditFonts::Variant(FontVariant variant) const {
    FontSetting font = m_screen;
    // Only a Courier face gets bold or italic variants; any other face is returned unchanged for
    // every variant.
    if (!IsCourierFace(font.face)) return font;
    if (variant == kBold || variant == kBoldItalic) font.weight = 700;
    if (variant == kItalic || variant == kBoldItalic) font.italic = 1;
    return font;
}

// The fonts read and written through one table; a friend, for the fields are private.
struct SyntaxEditFontFields {
    static constexpr SettingField<CSyntaxEditFonts> kFields[] = {
        {CSyntaxEditFonts::kFontsSection, kScreen, &CSyntaxEditFonts::m_screen},
    };
};

bool CSyntaxEditFonts::LoadFonts(const CSettingsStore& store) {
    // A freshly built object, whose screen font is DefaultScreenFont, is passed in as the
    // defaults. The result is true whatever the store holds.
    LoadSettingFields(store, SyntaxEditFontFields::kFields, *this, CSyntaxEditFonts());
    return true;
}

bool CSyntaxEditFonts::SaveFonts(CSettingsStore& store) const {
    return SaveSettingFields(store, SyntaxEditFontFields::kFields, *this);
}

}  // namespace vl
