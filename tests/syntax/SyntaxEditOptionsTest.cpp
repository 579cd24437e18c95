/*
 * Tests the syntax editor's options against a settings store kept in a temporary folder: defaults
 * from an empty store, a full save and load round trip, a stored colour table that is rejected,
 * and fallbacks for stored values that cannot be used. Further tests cover the rule that gives
 * bold and italic variants only to Courier faces, and the editor that combines these settings with
 * the shared language parsers. Each fixture test gets a fresh folder and store, so no test sees
 * settings written by another.
 */
#include "syntax/SyntaxEditOptions.h"

#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "platform/SettingsStore.h"
#include "support/TestFiles.h"
#include "syntax/SyntaxEditor.h"

namespace {

using vl::CSyntaxEditFonts;
using vl::CSyntaxEditOptions;
using vl::FontSetting;

class SyntaxEditOptionsTest : public testing::Test {
protected:
    vltest::TempDir dir;
    // Declared after dir, so the store is built once the folder exists and is destroyed before the
    // folder is removed.
    vl::CSettingsStore store{dir.path().string()};
};

TEST_F(SyntaxEditOptionsTest, FreshStoreGivesDefaults) {
    CSyntaxEditOptions options;
    // Moving one field away from its default first shows that Load on an empty store sets the
    // default rather than leaving the field as it was.
    options.lineNumbers = false;
    EXPECT_TRUE(options.Load(store));
    EXPECT_TRUE(options.lineNumbers && options.indicatorMargin && options.trackChanges);
    EXPECT_TRUE(options.highlightSyntax && options.highlightCurrentLine);
    EXPECT_FALSE(options.whitespace || options.lineEndings || options.wrapLines);
    EXPECT_EQ(options.defaultCodePage, vl::DefaultCodePage());
    EXPECT_EQ(options.Color(11), 0x008000u);
    EXPECT_EQ(options.Color(9), 0xFF0000u);
    EXPECT_TRUE(options.Bold(9));
    EXPECT_FALSE(options.Bold(10));
    // Index 20 is one past the 20 colours the table holds (see the stored Count below) and reads
    // as 0.
    EXPECT_EQ(options.Color(20), 0u);
    EXPECT_EQ(options.ScreenFont(), CSyntaxEditFonts::DefaultScreenFont());
}

TEST_F(SyntaxEditOptionsTest, SaveAndLoadKeepEverything) {
    CSyntaxEditOptions saved;
    saved.lineNumbers = false;
    saved.whitespace = true;
    saved.wrapLines = true;
    saved.defaultCodePage = 1252;
    saved.SetColor(3, 0x112233);
    saved.SetBold(9, false);
    saved.SetBold(14, true);
    saved.SetScreenFont(FontSetting{"DejaVu Sans Mono", 12, 400, 0, 0});
    saved.recentFind.Add("older");
    saved.recentFind.Add("newest");
    ASSERT_TRUE(saved.Save(store));

    CSyntaxEditOptions loaded;
    loaded.Load(store);
    EXPECT_FALSE(loaded.lineNumbers);
    EXPECT_TRUE(loaded.whitespace);
    EXPECT_TRUE(loaded.wrapLines);
    // 1252 survives loading only where the platform accepts that code page, so the check is
    // skipped elsewhere.
    if (vl::IsValidCodePage(1252)) {
        EXPECT_EQ(loaded.defaultCodePage, 1252);
    }
    EXPECT_EQ(loaded.Color(3), 0x112233u);
    EXPECT_FALSE(loaded.Bold(9));
    EXPECT_TRUE(loaded.Bold(14));
    EXPECT_EQ(loaded.ScreenFont(), saved.ScreenFont());
    // Entries come out newest first, and the store keeps the same order under numbered keys
    // starting at "1".
    EXPECT_EQ(loaded.recentFind.Entries(), (std::vector<std::string>{"newest", "older"}));
    EXPECT_EQ(store.GetProfileString("Components\\SyntaxEdit\\Recent\\Find", "1", ""), "newest");
    // Defaults are settings only: the history stays.
    loaded.SetDefaults();
    EXPECT_EQ(loaded.recentFind.Size(), 2u);
    // Save writes the whole colour table with a count of 20, and a Bold entry of 1 for index 14
    // that was set above.
    EXPECT_EQ(store.GetProfileInt(vl::CSyntaxColors::kColorsSection, "Count", 0), 20);
    EXPECT_EQ(store.GetProfileInt(vl::CSyntaxColors::kColorsSection, "Bold14", 0), 1);
}

TEST_F(SyntaxEditOptionsTest, ColourTableWithWrongCountIsIgnored) {
    // A stored count of 19 does not match the table's 20, so the whole stored table, Color11 and
    // Bold11 included, is ignored and the defaults stay.
    store.WriteProfileInt(vl::CSyntaxColors::kColorsSection, "Count", 19);
    store.WriteProfileInt(vl::CSyntaxColors::kColorsSection, "Color11", 0x123456);
    store.WriteProfileInt(vl::CSyntaxColors::kColorsSection, "Bold11", 1);
    CSyntaxEditOptions options;
    options.Load(store);
    EXPECT_EQ(options.Color(11), 0x008000u);
    EXPECT_FALSE(options.Bold(11));
}

TEST_F(SyntaxEditOptionsTest, UnusableStoredValuesFallBack) {
    const struct {
        const char* font;
        FontSetting expected;
    } fonts[] = {
        {"", CSyntaxEditFonts::DefaultScreenFont()},
        {"|12|700|0|1", CSyntaxEditFonts::DefaultScreenFont()},
        {"Lucida Console|16", FontSetting{"Lucida Console", 16, 400, 0, 1}},
    };
    for (const auto& c : fonts) {
        store.WriteProfileString(CSyntaxEditFonts::kFontsSection, "Screen", c.font);
        CSyntaxEditOptions options;
        options.Load(store);
        EXPECT_EQ(options.ScreenFont(), c.expected) << '"' << c.font << '"';
    }
    // A code page number that is not valid is replaced by the platform default on load.
    store.WriteProfileInt(CSyntaxEditOptions::kSection, "DefaultCodePage", 987654);
    CSyntaxEditOptions options;
    options.Load(store);
    EXPECT_EQ(options.defaultCodePage, vl::DefaultCodePage());
}

// A bold or italic variant gets weight 700 or italic 1 only for a face naming Courier in any case;
// "Cour" is too short and Consolas keeps the screen font's values, while face and height are
// copied for every variant.
TEST(SyntaxEditFontsTest, OnlyCourierFacesGetBoldAndItalic) {
    const struct {
        const char* face;
        CSyntaxEditFonts::FontVariant variant;
        int weight;
        int italic;
    } cases[] = {
        {"Courier New", CSyntaxEditFonts::kNormal, 400, 0},
        {"Courier New", CSyntaxEditFonts::kBold, 700, 0},
        {"courier", CSyntaxEditFonts::kItalic, 400, 1},
        {"COURIER 10 Pitch", CSyntaxEditFonts::kBoldItalic, 700, 1},
        {"Consolas", CSyntaxEditFonts::kBold, 400, 0},
        {"Consolas", CSyntaxEditFonts::kBoldItalic, 400, 0},
        {"Cour", CSyntaxEditFonts::kBold, 400, 0},
    };
    for (const auto& c : cases) {
        CSyntaxEditFonts fonts;
        // The screen font has weight 400, so any weight of 700 in a variant comes from Variant
        // itself.
        fonts.SetScreenFont(FontSetting{c.face, 14, 400, 0, 1});
        const FontSetting variant = fonts.Variant(c.variant);
        EXPECT_EQ(variant.weight, c.weight) << c.face << ' ' << c.variant;
        EXPECT_EQ(variant.italic, c.italic) << c.face << ' ' << c.variant;
        EXPECT_EQ(variant.face, c.face);
        EXPECT_EQ(variant.height, 14);
    }
}

// SetDefaults restores flags, code page, colours and font, yet the parsers stay available, as the
// Java lookup afterwards shows.
TEST(SyntaxEditorTest, SetDefaultsResetsSettingsAndKeepsParsers) {
    vl::CSyntaxEditor editor;
    editor.wrapLines = true;
    editor.defaultCodePage = 1252;
    editor.SetColor(11, 0x123456);
    editor.SetScreenFont(FontSetting{"Consolas", 9, 400, 0, 0});
    editor.SetDefaults();
    EXPECT_FALSE(editor.wrapLines);
    EXPECT_EQ(editor.defaultCodePage, vl::DefaultCodePage());
    EXPECT_EQ(editor.Color(11), 0x008000u);
    EXPECT_EQ(editor.ScreenFont(), CSyntaxEditFonts::DefaultScreenFont());
    EXPECT_EQ(editor.ParserForExtension("java").name, "Java");
}

TEST(SyntaxEditorTest, HoldsParsersAndSettings) {
    const vl::CSyntaxEditor editor;
    // The editor is expected to hold 28 parsers.
    EXPECT_EQ(editor.ParserCount(), 28);
    EXPECT_EQ(editor.ParserForExtension("java").name, "Java");
    EXPECT_TRUE(editor.highlightSyntax);
    // One parser object per language: the one a buffer attaches is the editor's own.
    EXPECT_EQ(&editor.ParserForExtension("cpp"),
              &vl::SharedSyntaxParsers().ParserForExtension("cpp"));
    // The filter text also comes from the shared parser set rather than from the editor's own
    // copy.
    EXPECT_EQ(editor.FilterText(), vl::SharedSyntaxParsers().FilterText());
}

}  // namespace
