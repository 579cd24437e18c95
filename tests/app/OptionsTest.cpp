/*
 * Checks how the application and the options classes read and write their settings through a
 * CSettingsStore kept in a temporary folder. One test starts and shuts down a CVarnaloftApp on an
 * empty folder. It then opens a second store on the same folder and checks every value the run
 * left behind against kDefaults. Other tests call each options class's Load and Save directly,
 * covering the MaxMRU range and the rule that recent lists only take existing paths.
 * ExpectEveryFieldRoundTrips flattens each store's JSON file into path-to-value leaves with Leaves
 * and StoredLeaves, so that three stores can be compared entry by entry.
 */
#include "app/GeneralOptions.h"
#include "textcompare/TextCompareOptions.h"
#include "app/VarnaloftApp.h"

#include "folder/FilterText.h"
#include "folder/FolderCompareOptions.h"
#include "folder/FolderCompareOptionsEx.h"
#include "folder/FolderComparer.h"
#include "platform/CodePages.h"
#include "platform/SettingsStore.h"
#include "support/TestFiles.h"
#include "syntax/SyntaxEditOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace vl {
namespace {

// One integer setting as the store addresses it: a backslash-separated section, a value name
// inside it, and the value a first run must leave there.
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

// The app lives in an inner block, so its ShutDown and destruction finish before a second store
// opens the same folder. The checks after the block therefore read only what reached the settings
// file.
TEST(Options, AFreshUserGetsEveryDefaultAndOneRunStoresThem) {
    vltest::TempDir dir;
    const std::string folder = dir / "config";
    {
        // The store is handed over as a unique_ptr, so the app owns it; the test keeps only the
        // folder path to reopen it later.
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
        // The test fixes the number of parsers the editor holds after start-up at 28, so adding or
        // removing one must change this number.
        EXPECT_EQ(app.Editor()->ParserCount(), 28);
        ASSERT_NE(app.RecentComparisons(), nullptr);
        // The capacity equals the default maxMRU of 99; with a stored MaxMRU of 0 no list is
        // created at all, as a later test checks.
        EXPECT_EQ(app.RecentComparisons()->Capacity(), 99u);
        // After ShutDown the editor is expected to be gone, so Editor() returns null from here on.
        app.ShutDown();
        EXPECT_EQ(app.Editor(), nullptr);
    }
    CSettingsStore store(folder);
    // -12345 equals no default, so a value that was never written fails the check instead of
    // matching its fallback by chance.
    for (const StoredValue& value : kDefaults)
        EXPECT_EQ(store.GetProfileInt(value.section, value.name, -12345), value.value)
            << value.section << " " << value.name;
    // The "-" fallback tells a stored empty string apart from a missing key.
    EXPECT_EQ(store.GetProfileString("Comparisons\\File\\Text\\Settings", "DefaultRegExp", "-"),
              "");
    EXPECT_NE(store.GetProfileString("Comparisons\\Folder\\Settings\\DefaultFilters",
                                     "FileNameInclude", "-"),
              "-");
    EXPECT_FALSE(store.GetProfileString("", "InstallDir", "").empty());
    // Nothing the program does not set by itself.
    EXPECT_EQ(store.GetProfileInt("Settings", "PreviewPages", -1), -1);
}

// Each case writes MaxMRU straight into a fresh store and loads it. For example, 1000 and -1 read
// back as 99, while 0, 999 and 5 are kept, so both ends of the accepted range are pinned.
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
    // Saving an out-of-range maxMRU still reports success but leaves the stored 7 untouched, so a
    // bad value in memory never reaches the file.
    vltest::TempDir dir;
    CSettingsStore store(dir.path().string());
    store.WriteProfileInt("Settings", "MaxMRU", 7);
    CGeneralOptions options;
    options.maxMRU = 1000;
    ASSERT_TRUE(options.Save(store));
    EXPECT_EQ(store.GetProfileInt("Settings", "MaxMRU", -1), 7);
}

// 0 is in range and turns the recent comparisons list off completely, so callers of
// RecentComparisons must handle null.
TEST(Options, AZeroMaxMRUMeansNoRecentComparisonsList) {
    vltest::TempDir dir;
    auto store = std::make_unique<CSettingsStore>(dir.path().string());
    store->WriteProfileInt("Settings", "MaxMRU", 0);
    CVarnaloftApp app(std::move(store));
    ASSERT_TRUE(app.StartUp({"varnaloft"}, nullptr));
    EXPECT_EQ(app.RecentComparisons(), nullptr);
}

// All four classes save into one store and fresh objects load back from it. Since every changed
// value returns, no class overwrites another's keys.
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
    // The && chain stops at the first Save that fails, and the one assertion then covers the whole
    // chain.
    ASSERT_TRUE(general.Save(store) && text.Save(store) && folder.Save(store) &&
                extended.Save(store));

    CGeneralOptions general2;
    CTextCompareOptions text2;
    CFolderCompareOptions folder2;
    CFolderCompareOptionsEx extended2;
    // Load results go unchecked here; a failed read shows up as a default in the field comparisons
    // below.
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

// A missing path and an empty string are both dropped without error, so each list holds only its
// one existing entry. The index picks which of the two lists receives the path.
TEST(Options, RecentComparedFilesMustExist) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "a.txt", "a\n");
    CTextCompareOptions text;
    text.AddRecentFile(0, file);
    text.AddRecentFile(1, dir / "missing.txt");
    text.AddRecentFile(1, "");
    EXPECT_EQ(text.recentFiles[0].Entries(), std::vector<std::string>{file});
    EXPECT_TRUE(text.recentFiles[1].Empty());

    CFolderComparerEx folder;
    folder.AddRecentFolder(1, dir.path().string());
    folder.AddRecentFolder(0, dir / "missing");
    folder.AddRecentFolder(0, "");
    EXPECT_EQ(folder.recentFolders[1].Entries(), std::vector<std::string>{dir.path().string()});
    EXPECT_TRUE(folder.recentFolders[0].Empty());
}

// Paths to every value of a settings file with the value, for comparing two files leaf by leaf.
void Leaves(const nlohmann::json& node, const std::string& path,
            std::map<std::string, nlohmann::json>& leaves) {
    // An object whose only key is "bytes" is one encoded value, not a section, so it stays a
    // single leaf instead of being split further.
    const bool encoded = node.is_object() && node.size() == 1 && node.contains("bytes");
    if (!node.is_object() || encoded) {
        // Anything that is not an object is a leaf. Each level adds a backslash before its key, so
        // {"A":{"B":1}} gives the leaf "\A\B" with value 1.
        leaves[path] = node;
        return;
    }
    for (const auto& [key, value] : node.items())
        Leaves(value, path + "\\" + key, leaves);
}

std::map<std::string, nlohmann::json> StoredLeaves(const CSettingsStore& store) {
    std::map<std::string, nlohmann::json> leaves;
    // The store's file is parsed from disk, so the leaves are what Save wrote. A file that is not
    // valid JSON makes parse throw, and the test fails.
    Leaves(nlohmann::json::parse(vltest::ReadFile(store.FilePath())), "", leaves);
    return leaves;
}

// What the stores of one options class hold after: saving its defaults, saving an object with
// every field changed, and saving what a fresh object loaded from the latter.
template <class Options>
void ExpectEveryFieldRoundTrips(const std::function<void(Options&)>& changeEveryField) {
    vltest::TempDir dir;
    // Three stores in sibling folders keep the default, changed and reloaded snapshots apart.
    CSettingsStore defaults(dir / "defaults"), changed(dir / "changed"), again(dir / "again");
    // A default-constructed object gives the baseline that every changed field must differ from.
    ASSERT_TRUE(Options().Save(defaults));
    Options options;
    changeEveryField(options);
    ASSERT_TRUE(options.Save(changed));
    Options loaded;
    ASSERT_TRUE(loaded.Load(changed));
    ASSERT_TRUE(loaded.Save(again));
    const auto before = StoredLeaves(defaults);
    const auto after = StoredLeaves(changed);
    // Every stored value was changed (but a colour table's size, which is no field), so that
    // coming back unchanged proves it was read.
    for (const auto& [path, value] : after) {
        if (path.ends_with("\\Count")) continue;
        const auto it = before.find(path);
        // A path absent from the defaults counts as changed. This covers list entries that only
        // exist once something has been added.
        EXPECT_TRUE(it == before.end() || it->second != value) << path << " kept its default";
    }
    // Comparing the whole maps also catches a key that is written again after a Load with another
    // value, or left out.
    EXPECT_EQ(StoredLeaves(again), after);
}

// Load and save go through one table per class; a value saved under one key and read under
// another, or not read at all, would come back as its default here.
TEST(Options, ASaveAndALoadRoundTripEveryFieldOfEveryClass) {
    ExpectEveryFieldRoundTrips<CGeneralOptions>([](CGeneralOptions& o) {
        o.showStartPage = o.startPageLeftPane = o.watchFiles = false;
        o.longTitle = true;
        o.tabbedDocuments = o.floatToolBar = o.synchronizedScrolling = false;
        o.paneLayout = CGeneralOptions::kOverUnder;
        // 7 lies inside the accepted MaxMRU range; an out-of-range value would not be saved and
        // would fail the check.
        o.maxMRU = 7;
        o.cascadedShellMenu = o.folderBackgroundMenu = false;
    });
    ExpectEveryFieldRoundTrips<CTextCompareOptions>([](CTextCompareOptions& o) {
        o.highlightSyntax = o.autoRecompare = false;
        // The high bit is set, which checks that a value above the signed 32-bit range survives
        // storage.
        o.defaultMethods = 0x80000001;
        // A lone 0xE9 byte is not valid UTF-8, so this checks that the pattern is stored byte for
        // byte.
        o.defaultRegExp = "^#|caf\xE9";
        o.lineDetails = 0;
        o.highlightIgnored = o.mapBar = o.mergingButtons = false;
        o.displayFilters = 5;
        o.goToFirstDifference = true;
        o.recentRegExp.Add("^//");
        o.recentFiles[0].Add("/l.txt");
        o.recentFiles[1].Add("/r.txt");
    });
    ExpectEveryFieldRoundTrips<CFolderCompareOptions>([](CFolderCompareOptions& o) {
        o.defaultMethods = 0x400001;
        o.gridLines = true;
        o.shellCommands = o.mapBar = o.mergingButtons = false;
        CFileFilters& file = o.defaultFilters.file;
        file.include = "*.c|*.h";
        file.exclude = "old*";
        file.timeFrom = ParseFilterDate("01-02-2003");
        file.timeTo = ParseFilterDate("04-05-2006");
        file.sizeMin = 10;
        // 5000000000 does not fit in 32 bits, so sizeMax only round-trips if it is stored wider.
        file.sizeMax = 5000000000;
        file.attributeExclude = kAttributeHidden;
        file.typeExclude = kTypeExcludeBinary;
        o.defaultFilters.folder.include = "src";
        o.defaultFilters.folder.exclude = ".git";
        o.defaultFilters.folder.attributeExclude = kAttributeReadOnly;
        // XOR with 0x010101 changes each of the three low bytes by one, so every colour differs
        // from its default, whatever that default is.
        for (ColorRef& color : o.colors) color ^= 0x010101;
        o.screenFont = FontSetting{"Monospace", 12, 700, 1, 0};
    });
    ExpectEveryFieldRoundTrips<CFolderComparer>([](CFolderComparer& o) {
        o.defaultMethods = 0x100;
        o.gridLines = true;
        o.shellCommands = o.mapBar = o.mergingButtons = false;
        o.defaultFilters.file.include = "*.c";
        o.defaultFilters.file.exclude = "old*";
        o.defaultFilters.file.timeFrom = ParseFilterDate("01-02-2003");
        o.defaultFilters.file.timeTo = ParseFilterDate("04-05-2006");
        o.defaultFilters.file.sizeMin = 10;
        o.defaultFilters.file.sizeMax = 20;
        o.defaultFilters.file.attributeExclude = kAttributeHidden;
        o.defaultFilters.file.typeExclude = kTypeExcludeBinary;
        o.defaultFilters.folder.include = "src";
        o.defaultFilters.folder.exclude = ".git";
        o.defaultFilters.folder.attributeExclude = kAttributeReadOnly;
        for (ColorRef& color : o.colors) color ^= 0x010101;
        o.screenFont = FontSetting{"Monospace", 12, 700, 1, 0};
        o.recentFind.Add("needle");
    });
    ExpectEveryFieldRoundTrips<CFolderCompareOptionsEx>([](CFolderCompareOptionsEx& o) {
        o.ignoreSubfolderDifferences = false;
        o.showBaseFolders = true;
        o.columns = 0x80000005;
        o.displayFilters = 0x1;
    });
    ExpectEveryFieldRoundTrips<CFolderComparerEx>([](CFolderComparerEx& o) {
        o.ignoreSubfolderDifferences = false;
        o.showBaseFolders = true;
        o.columns = 0x80000005;
        o.displayFilters = 0x1;
        o.recentFolders[0].Add("/left");
        o.recentFolders[1].Add("/right");
    });
    // The candidates are scanned in order, and the last one that differs from DefaultCodePage()
    // and is valid on this system wins. If none qualifies, defaultCodePage cannot be changed and
    // the test stops.
    int otherCodePage = 0;
    for (const int codePage : {1252, 28591, 437, 65001})
        if (codePage != DefaultCodePage() && IsValidCodePage(codePage)) otherCodePage = codePage;
    ASSERT_NE(otherCodePage, 0);
    ExpectEveryFieldRoundTrips<CSyntaxEditOptions>([otherCodePage](CSyntaxEditOptions& o) {
        o.lineNumbers = o.indicatorMargin = o.trackChanges = false;
        o.whitespace = o.lineEndings = true;
        o.highlightSyntax = o.highlightCurrentLine = false;
        o.defaultCodePage = otherCodePage;
        o.wrapLines = true;
        // Each of the kColorCount entries is changed through SetColor and SetBold, with its colour
        // shifted and its bold flag flipped.
        for (int i = 0; i < CSyntaxColors::kColorCount; ++i) {
            o.SetColor(i, o.Color(i) ^ 0x010101);
            o.SetBold(i, !o.Bold(i));
        }
        o.SetScreenFont(FontSetting{"DejaVu Sans Mono", 11, 700, 1, 0});
    });
}

}  // namespace
}  // namespace vl
