#include "app/FolderCompareOptions.h"
#include "app/FolderCompareOptionsEx.h"
#include "app/GeneralOptions.h"
#include "app/TextCompareOptions.h"
#include "app/VarnaloftApp.h"

#include "platform/SettingsStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

struct StoredValue {
    const char* section;
    const char* name;
    int value;
};

// Every integer a first run writes, with the default it must hold.
const StoredValue kDefaults[] = {
    {"Settings", "StartPage", 1},
    {"Settings", "StartPageLeftPane", 1},
    {"Comparisons\\File\\Settings", "FileWatch", 1},
    {"Settings", "LongTitle", 0},
    {"Settings", "TabbedDocuments", 1},
    {"Settings", "FloatToolBar", 1},
    {"Settings", "SynchronizedScrolling", 1},
    {"Settings", "PaneLayout", 1},
    {"Settings", "MaxMRU", 99},
    {"Integration\\ShellExtension", "Cascaded", 1},
    {"Integration\\ShellExtension", "Background", 1},
    {"Comparisons\\File\\Text\\Settings", "DefaultMethods", 0x20000},
    {"Comparisons\\File\\Text\\Settings", "HighlightSyntax", 1},
    {"Comparisons\\File\\Text\\Settings", "AutoRecompare", 1},
    {"Comparisons\\File\\Text\\Settings", "LineDetails", 2},
    {"Comparisons\\File\\Text\\Settings", "HighlightIgnored", 1},
    {"Comparisons\\File\\Text\\Settings", "MapBar", 1},
    {"Comparisons\\File\\Text\\Settings", "MergingButtons", 1},
    {"Comparisons\\File\\Text\\Settings", "DisplayFilters", 0},
    {"Comparisons\\File\\Text\\Settings", "GoToFirstDifference", 0},
    {"Comparisons\\Folder\\Settings", "DefaultMethods", 0x110},
    {"Comparisons\\Folder\\Settings", "IgnoreSubfolderDifferences", 1},
    {"Comparisons\\Folder\\Settings", "GridLines", 0},
    {"Comparisons\\Folder\\Settings", "ShellCommands", 1},
    {"Comparisons\\Folder\\Settings", "ShowBaseFolders", 0},
    {"Comparisons\\Folder\\Settings", "Columns", 0xFFFF},
    {"Comparisons\\Folder\\Settings", "DisplayFilters", 0x333},
    {"Components\\SyntaxEdit\\Settings", "LineNumbers", 1},
    {"Components\\SyntaxEdit\\Settings", "TrackChanges", 1},
    {"Components\\SyntaxEdit\\Settings", "WrapLines", 0},
    {"Components\\SyntaxEdit\\Settings", "DefaultCodePage", 65001},
    {"Components\\SyntaxEdit\\Settings\\Colors", "Count", 20},
};

TEST(Options, AFreshUserGetsEveryDefaultAndOneRunStoresThem) {
    vltest::TempDir dir;
    const std::string folder = dir / "config";
    {
        CVarnaloftApp app(std::make_unique<CSettingsStore>(folder));
        ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
        EXPECT_EQ(app.GeneralOptions().maxMRU, 99);
        EXPECT_TRUE(app.GeneralOptions().showStartPage);
        EXPECT_EQ(app.TextOptions().defaultMethods, 0x20000u);
        EXPECT_EQ(app.TextOptions().defaultRegExp, "");
        EXPECT_EQ(app.FolderOptions().defaultMethods, 0x110u);
        EXPECT_TRUE(app.FolderOptions().defaultFilters.Equals(CFileFiltersEx()));
        EXPECT_TRUE(app.FolderOptionsEx().ignoreSubfolderDifferences);
        EXPECT_TRUE(app.RecentFiles().Empty());
        ASSERT_NE(app.Editor(), nullptr);
        EXPECT_EQ(app.Editor()->ParserCount(), 28);
        ASSERT_NE(app.RecentComparisons(), nullptr);
        EXPECT_EQ(app.RecentComparisons()->Capacity(), 99u);
        app.ShutDown();
        EXPECT_EQ(app.Editor(), nullptr);
    }
    CSettingsStore store(folder);
    for (const StoredValue& value : kDefaults)
        EXPECT_EQ(store.GetProfileInt(value.section, value.name, -12345), value.value)
            << value.section << " " << value.name;
    EXPECT_EQ(store.GetProfileString("Comparisons\\File\\Text\\Settings", "DefaultRegExp", "-"),
              "");
    EXPECT_NE(store.GetProfileString("Comparisons\\Folder\\Settings\\DefaultFilters",
                                     "FileNameInclude", "-"),
              "-");
    EXPECT_FALSE(store.GetProfileString("", "InstallDir", "").empty());
    // Nothing the program does not set by itself.
    EXPECT_EQ(store.GetProfileInt("Settings", "PreviewPages", -1), -1);
}

TEST(Options, MaxMRUOutsideItsRangeReadsAsTheDefaultAndIsNeverWritten) {
    struct Case {
        int stored;
        int read;
    };
    const Case cases[] = {{1000, 99}, {-1, 99}, {0, 0}, {999, 999}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        vltest::TempDir dir;
        CSettingsStore store(dir.path().string());
        store.WriteProfileInt("Settings", "MaxMRU", c.stored);
        CGeneralOptions options;
        EXPECT_TRUE(options.Load(store));
        EXPECT_EQ(options.maxMRU, c.read);
    }
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    store.WriteProfileInt("Settings", "MaxMRU", 7);
    CGeneralOptions options;
    options.maxMRU = 1000;
    ASSERT_TRUE(options.Save(store));
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", -1), 7);
}

TEST(Options, AZeroMaxMRUMeansNoRecentComparisonsList) {
    vltest::TempDir dir;
    auto store = std::make_unique<CSettingsStore>(dir.path().string());
    store->WriteProfileInt("Settings", "MaxMRU", 0);
    CVarnaloftApp app(std::move(store));
    ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
    EXPECT_EQ(app.RecentComparisons(), nullptr);
}

TEST(Options, ChangedValuesComeBackOnTheNextRun) {
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    CGeneralOptions general;
    general.longTitle = true;
    general.paneLayout = CGeneralOptions::kOverUnder;
    general.folderBackgroundMenu = false;
    CTextCompareOptions text;
    text.defaultMethods = 0x10001;
    text.defaultRegExp = "^\\s*//";
    text.recentRegExp.Add("^#");
    CFolderCompareOptions folder;
    folder.defaultMethods = 0x100100;
    folder.defaultFilters.file.exclude = "*.o";
    CFolderCompareOptionsEx extended;
    extended.ignoreSubfolderDifferences = false;
    ASSERT_TRUE(general.Save(store) && text.Save(store) && folder.Save(store) &&
                extended.Save(store));

    CGeneralOptions general2;
    CTextCompareOptions text2;
    CFolderCompareOptions folder2;
    CFolderCompareOptionsEx extended2;
    general2.Load(store);
    text2.Load(store);
    folder2.Load(store);
    extended2.Load(store);
    EXPECT_TRUE(general2.longTitle);
    EXPECT_EQ(general2.paneLayout, CGeneralOptions::kOverUnder);
    EXPECT_FALSE(general2.folderBackgroundMenu);
    EXPECT_EQ(text2.defaultMethods, 0x10001u);
    EXPECT_EQ(text2.defaultRegExp, "^\\s*//");
    EXPECT_EQ(text2.recentRegExp.Entries(), std::vector<std::string>{"^#"});
    EXPECT_EQ(folder2.defaultMethods, 0x100100u);
    EXPECT_EQ(folder2.defaultFilters.file.exclude, "*.o");
    EXPECT_FALSE(extended2.ignoreSubfolderDifferences);
}

TEST(Options, RecentComparedFilesMustExist) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "a.txt", "a\n");
    CTextCompareOptions text;
    text.AddRecentFile(0, file);
    text.AddRecentFile(1, dir / "missing.txt");
    text.AddRecentFile(1, "");
    EXPECT_EQ(text.recentFiles[0].Entries(), std::vector<std::string>{file});
    EXPECT_TRUE(text.recentFiles[1].Empty());
}

}  // namespace
}  // namespace vl
