/*
 * Tests how CCommandLine settles arguments into a command, a document kind and up to two paths,
 * and how it reads read-only, method, option and filter arguments. A helper class builds a
 * temporary tree of text files, files holding zero bytes, folders and a symlink to a folder, and
 * expands "@" arguments against it. The command, kind and path cases run as a parameterised suite
 * with a fresh tree for each case; the rest loop over tables of cases. Filters and whole records
 * are compared as FormatCommandOptions text, so a mismatch prints every field.
 */
#include "app/CommandLine.h"
#include "framework/OptionWords.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestFiles.h"

namespace vl {
namespace {

// A folder of real files and folders; "@" at the start of an argument or an expected path
// stands for the folder's path and a "/".
class CommandLineFiles {
public:
    // bin.dat and dirZ/b.txt hold a zero byte and are given with an explicit length, since a
    // string built from the literal alone would end at the zero. The settle cases show such files
    // settling as binary.
    CommandLineFiles() {
        vltest::WriteFile(m_dir / "a.txt", "alpha\n");
        vltest::WriteFile(m_dir / "b.txt", "beta\n");
        vltest::WriteFile(m_dir / "bin.dat", std::string("x\0y", 3));
        std::filesystem::create_directory(m_dir / "dirA");
        std::filesystem::create_directory(m_dir / "dirB");
        std::filesystem::create_directory(m_dir / "dirZ");
        vltest::WriteFile(m_dir / "dirA/b.txt", "beta in A\n");
        vltest::WriteFile(m_dir / "dirZ/b.txt", std::string("zero\0byte", 9));
        // The symlink lets LinkToFolderIsFolder check that a link to a folder counts as a folder.
        std::filesystem::create_directory_symlink(m_dir / "dirA", m_dir / "linkA");
    }

    // "@" alone gives the folder's path with no trailing separator, which FolderTakesParentOfFile
    // expects. "@dirA/b.txt" gives that path joined with "dirA/b.txt". Text without "@", including
    // "", is returned unchanged.
    std::string Expand(const std::string& text) const {
        if (text == "@") return m_dir.path().string();
        return text.starts_with("@") ? m_dir / text.substr(1) : text;
    }

    CCommandLine Parse(const std::vector<std::string>& arguments,
                       const CCommandLineDefaults& defaults = {}) const {
        // The program name goes first, as NoArgumentsLeavesTheRecordAsInitialised shows it alone
        // changes nothing.
        std::vector<std::string> all{"varnaloft"};
        for (const std::string& argument : arguments)
            all.push_back(Expand(argument));
        CCommandLine line;
        line.ParseArguments(all, defaults);
        return line;
    }

private:
    vltest::TempDir m_dir;
};

// The default pattern "x" is not taken when no arguments follow the program name; the whole record
// equals a default CCommandOptions.
TEST(CommandLine, NoArgumentsLeavesTheRecordAsInitialised) {
    CCommandLine line;
    CCommandLineDefaults defaults;
    defaults.pattern = "x";
    line.ParseArguments({"varnaloft"}, defaults);
    EXPECT_EQ(FormatCommandOptions(line), FormatCommandOptions(CCommandOptions{}));
    EXPECT_EQ(line.command, 0);
}

struct SettleCase {
    const char* name;
    std::vector<std::string> arguments;
    int32_t command;
    int32_t kind;
    int32_t pathCount;
    std::string path1;
    std::string path2;
};

// gtest prints the case by its name in failure messages instead of dumping its bytes.
void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineSettle : public testing::TestWithParam<SettleCase> {};

TEST_P(CommandLineSettle, SettlesCommandKindAndPaths) {
    const SettleCase& c = GetParam();
    CommandLineFiles files;
    CCommandLine line = files.Parse(c.arguments);
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.pathCount, c.pathCount);
    // An empty expected path expands to "", so cases with fewer paths check that the unused slots
    // stay empty.
    EXPECT_EQ(line.paths[0], files.Expand(c.path1));
    EXPECT_EQ(line.paths[1], files.Expand(c.path2));
}

using O = CCommandOptions;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSettle,
    testing::Values(
        SettleCase{"EditAlone", {"-e"}, O::kEdit, O::kAutomatic, 0, "", ""},
        SettleCase{"EditBinaryNoPath", {"-e", "-t:binary"}, O::kEdit, O::kBinary, 0, "", ""},
        SettleCase{"CompareAlone", {"-c"}, O::kCompare, O::kAutomatic, 0, "", ""},
        SettleCase{"CompareTextNoPaths", {"-c", "-t:text"}, O::kCompare, O::kText, 0, "", ""},
        SettleCase{"OptionsOnlyOpen", {"-t:text"}, O::kOpen, O::kText, 0, "", ""},
        SettleCase{"OptionsAreCaseSensitive", {"-Compare"}, O::kOpen, O::kAutomatic, 0, "", ""},
        SettleCase{"TwoTextFiles", {"@a.txt", "@b.txt"}, O::kCompare, O::kText, 2, "@a.txt",
                   "@b.txt"},
        SettleCase{"TextAndBinary", {"@a.txt", "@bin.dat"}, O::kCompare, O::kBinary, 2, "@a.txt",
                   "@bin.dat"},
        SettleCase{"MissingSideIsBinary", {"@a.txt", "@none.txt"}, O::kCompare, O::kBinary, 2,
                   "@a.txt", "@none.txt"},
        SettleCase{"TwoFolders", {"@dirA", "@dirB"}, O::kCompare, O::kFolder, 2, "@dirA",
                   "@dirB"},
        SettleCase{"LinkToFolderIsFolder", {"@linkA", "@dirB"}, O::kCompare, O::kFolder, 2,
                   "@linkA", "@dirB"},
        SettleCase{"FolderAndFileExtendsFirst", {"@dirA", "@b.txt"}, O::kCompare, O::kText, 2,
                   "@dirA/b.txt", "@b.txt"},
        SettleCase{"TrailingSeparatorNotDoubled", {"@dirA/", "@b.txt"}, O::kCompare, O::kText, 2,
                   "@dirA/b.txt", "@b.txt"},
        SettleCase{"FileAndFolderExtendsSecond", {"@a.txt", "@dirA"}, O::kCompare, O::kBinary, 2,
                   "@a.txt", "@dirA/a.txt"},
        SettleCase{"TextExtendsFolder", {"-t:text", "@dirA", "@b.txt"}, O::kCompare, O::kText, 2,
                   "@dirA/b.txt", "@b.txt"},
        SettleCase{"TextExtendedToBinaryFile", {"-t:text", "@dirZ", "@b.txt"}, O::kCompare,
                   O::kBinary, 2, "@dirZ/b.txt", "@b.txt"},
        SettleCase{"TextBothFoldersExtendInTurn", {"-t:text", "@dirA", "@dirB"}, O::kCompare,
                   O::kBinary, 2, "@dirA/dirB", "@dirB/dirB"},
        SettleCase{"TextOnBinaryFile", {"-t:text", "@a.txt", "@bin.dat"}, O::kCompare, O::kBinary,
                   2, "@a.txt", "@bin.dat"},
        SettleCase{"BinaryIsNotTested", {"-t:binary", "@a.txt", "@dirA"}, O::kCompare,
                   O::kBinary, 2, "@a.txt", "@dirA/a.txt"},
        SettleCase{"FolderTakesParentOfFile", {"-t:folder", "@a.txt", "@dirB"}, O::kCompare,
                   O::kFolder, 2, "@", "@dirB"},
        SettleCase{"FolderParentOfBareName", {"-t:folder", "no-such-1.txt", "/no-such-2/x.txt"},
                   O::kCompare, O::kFolder, 2, ".", "/no-such-2"},
        SettleCase{"FolderParentOfRootEntry", {"-t:f", "/no-such-3", "/"}, O::kCompare,
                   O::kFolder, 2, "/", "/"},
        SettleCase{"ThirdPathIgnored", {"@a.txt", "@b.txt", "@bin.dat"}, O::kCompare, O::kText,
                   2, "@a.txt", "@b.txt"},
        SettleCase{"OneTextFileEdits", {"@a.txt"}, O::kEdit, O::kText, 1, "@a.txt", ""},
        SettleCase{"OneBinaryFileEdits", {"@bin.dat"}, O::kEdit, O::kBinary, 1, "@bin.dat", ""},
        SettleCase{"OneFolder", {"@dirA"}, O::kEdit, O::kFolder, 1, "@dirA", ""},
        SettleCase{"ComparisonFileOpens", {"@x.CmP"}, O::kOpen, O::kBinary, 1, "@x.CmP", ""},
        SettleCase{"CmpOnlyAsExtension", {"@dirA.cmp/x"}, O::kEdit, O::kBinary, 1, "@dirA.cmp/x",
                   ""},
        SettleCase{"OneFileAsFolderTakesParent", {"-t:folder", "@dirA/b.txt"}, O::kEdit,
                   O::kFolder, 1, "@dirA", ""},
        SettleCase{"OneFolderAsText", {"-t:text", "@dirA"}, O::kEdit, O::kFolder, 1, "@dirA", ""},
        SettleCase{"OneBinaryAsText", {"-t:text", "@bin.dat"}, O::kEdit, O::kBinary, 1,
                   "@bin.dat", ""},
        SettleCase{"OneFolderAsBinary", {"-t:binary", "@dirB"}, O::kEdit, O::kFolder, 1, "@dirB",
                   ""},
        SettleCase{"ExplicitEditKeepsPaths", {"-e", "@dirA", "@b.txt"}, O::kEdit, O::kAutomatic,
                   2, "@dirA", "@b.txt"},
        SettleCase{"ExplicitHelpKeepsPaths", {"-?", "@a.txt", "@b.txt"}, O::kHelp, O::kAutomatic,
                   2, "@a.txt", "@b.txt"},
        SettleCase{"ExplicitCompareSettles", {"-compare", "@dirA", "@b.txt"}, O::kCompare,
                   O::kText, 2, "@dirA/b.txt", "@b.txt"},
        SettleCase{"SlashOptions", {"/t:text", "/c", "@a.txt", "@bin.dat"}, O::kCompare,
                   O::kBinary, 2, "@a.txt", "@bin.dat"},
        SettleCase{"DoubleDashOption", {"--e", "@a.txt", "@b.txt"}, O::kEdit, O::kAutomatic, 2,
                   "@a.txt", "@b.txt"}),
    [](const testing::TestParamInfo<SettleCase>& info) { return info.param.name; });
// clang-format on

TEST(CommandLine, SplitOptionReadsSlashAsOptionOnlyForGrammarWords) {
    // "-" and "--" start an option, even with nothing after them. "/" starts one only when a known
    // option word follows: "/tmp/a.txt", "/c/a.txt", "/Compare" and "/" alone are paths, while
    // "/c", "/dde" and "/help:x" are options. The option text is whatever follows the leading
    // dashes or slash.
    struct Case {
        std::string argument;
        bool isOption;
        std::string option;
    } cases[] = {
        {"-c", true, "c"},
        {"--c", true, "c"},
        {"-", true, ""},
        {"--", true, ""},
        {"/c", true, "c"},
        {"/t:text", true, "t:text"},
        {"/f:ni=*.c", true, "f:ni=*.c"},
        {"/m:a/b", true, "m:a/b"},
        {"/dde", true, "dde"},
        {"/?", true, "?"},
        {"/tmp/a.txt", false, ""},
        {"/c/a.txt", false, ""},
        {"/Compare", false, ""},
        {"/", false, ""},
        {"/help:x", true, "help:x"},
        {"a.txt", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string option;
        EXPECT_EQ(SplitCommandLineOption(c.argument, &option), c.isOption) << c.argument;
        // The option text is checked only for options, since its content is not part of the result
        // otherwise.
        if (c.isOption) {
            EXPECT_EQ(option, c.option) << c.argument;
        }
    }
}

// "-ro" and "-readonly" mark both sides, and ":1" or ":2" picks one; items separated by "|" add
// up, so "2|1" marks both. Empty and out-of-range items such as "3" mark nothing, and "-RO" is not
// recognised at all.
TEST(CommandLine, ReadOnlyFlags) {
    struct Case {
        std::vector<std::string> options;
        int32_t left;
        int32_t right;
    } cases[] = {
        {{}, 0, 0},
        {{"-ro"}, 1, 1},
        {{"-readonly"}, 1, 1},
        {{"-ro:1"}, 1, 0},
        {{"-ro:2"}, 0, 1},
        {{"-readonly:2|1"}, 1, 1},
        {{"-ro:x:2"}, 0, 1},  // a second colon starts the list
        {{"-ro:||3|2|"}, 0, 1},
        {{"-RO"}, 0, 0},
    };
    CommandLineFiles files;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        // Two text files make the comparison settle as text, and both readOnly slots belong to
        // real sides.
        arguments.insert(arguments.end(), {"@a.txt", "@b.txt"});
        CCommandLine line = files.Parse(arguments);
        EXPECT_EQ(line.readOnly[0], c.left) << testing::PrintToString(c.options);
        EXPECT_EQ(line.readOnly[1], c.right) << testing::PrintToString(c.options);
    }
}

// Method items are read into the method of the kind named by an earlier "-t": text names under
// text and folder names under folder. The same items before the type, or under another kind, give
// 0. Any "-m" option drops both defaults, even when it sets nothing. Names match case-sensitively,
// so "IAS" adds nothing. Unknown and empty items are skipped, and the value from two "-m" options
// keeps the bits of the first, as 0x130001 still holds the 0x1 from "ias".
TEST(CommandLine, MethodsAreReadByTheKindCurrentAtTheTime) {
    struct Case {
        std::vector<std::string> options;
        uint32_t textMethod;
        uint32_t folderMethod;
    } cases[] = {
        {{}, 0x20000, 0x110},  // the defaults
        {{"-t:text", "-m:ias"}, 0x1, 0},
        {{"-m:ias", "-t:text"}, 0, 0},  // before the type: ignored, and no defaults either
        {{"-t:text", "-m:ias|icc|bogus||ieol", "-m:ire"}, 0x130001, 0},
        {{"-t:text", "-method:ignorespacedifferences|ignoretabexpansion|ignoreleadingspace"},
         0xE,
         0},
        {{"-t:text", "-m:its|ibl|icm|isd"}, 0xC0012, 0},
        {{"-t:text", "-m:lmt|IAS"}, 0, 0},
        {{"-t:folder", "-m:lmtime|size|attr|version|crc|bin|txt|type"}, 0, 0x711111},
        {{"-t:folder", "-m:attributes|crc32|binary|text|ver"}, 0, 0x711000},
        {{"-t:folder", "-m:ias"}, 0, 0},
        {{"-t:binary", "-m:ias|size"}, 0, 0},
    };
    CommandLineFiles files;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"@a.txt", "@b.txt"});
        CCommandLine line = files.Parse(arguments);
        EXPECT_EQ(line.textMethod, c.textMethod) << testing::PrintToString(c.options);
        EXPECT_EQ(line.folderMethod, c.folderMethod) << testing::PrintToString(c.options);
    }
}

// Every expected value has the 0x10 bit set, whether or not any "-o" option names it.
TEST(CommandLine, FolderOptionsAlwaysIgnoreSubfolderDifferences) {
    struct Case {
        std::vector<std::string> options;
        uint32_t folderOptions;
    } cases[] = {
        {{}, 0x10},
        {{"-o:isf"}, 0x11},
        {{"-option:autoscansubfolders|ignoresubfolders"}, 0x13},
        {{"-o:assf", "-o:isfd|nothing"}, 0x12},
        {{"-o:ignoresubfolderdifferences"}, 0x10},
    };
    CommandLineFiles files;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        // Two folders settle the kind as folder, under which "-o" items apply.
        arguments.insert(arguments.end(), {"@dirA", "@dirB"});
        EXPECT_EQ(files.Parse(arguments).folderOptions, c.folderOptions)
            << testing::PrintToString(c.options);
    }
}

// Default filters and a pattern, so each test can tell whether the defaults were kept or dropped.
CCommandLineDefaults DefaultsWithFilters() {
    CCommandLineDefaults defaults;
    defaults.filters.file.exclude = "*.o";
    defaults.filters.folder.exclude = "obj";
    defaults.filters.file.sizeMax = 1000;
    defaults.pattern = "^#";
    return defaults;
}

// Only the filters differ between the two records, so the formatted texts compare filter fields
// one line at a time.
std::string FiltersText(const CFileFiltersEx& filters) {
    CCommandOptions options;
    options.filters = filters;
    return FormatCommandOptions(options);
}

TEST(CommandLine, FilterOptionDecidesWhetherDefaultFiltersApply) {
    CommandLineFiles files;
    CCommandLineDefaults defaults = DefaultsWithFilters();

    // A filter option replaces the defaults completely: "ni=*.c" sets the include of both files
    // and folders, and the default excludes and size limit are gone.
    CCommandLine line = files.Parse({"-t:folder", "-f:ni=*.c", "@dirA", "@dirB"}, defaults);
    CFileFiltersEx expected;
    expected.file.include = expected.folder.include = "*.c";
    EXPECT_EQ(FiltersText(line.filters), FiltersText(expected));

    // Supplies the main window's command texts to the framework as one static table, and gives a
    // second shortcut to the commands whose first shortcut the desktop may take for itself. Each
    // table entry pairs a command id from WindowCommands.h with its menu text and a one-line
    // description. In the menu text a tab separates the label from the shortcut it shows.
    line = files.Parse({"-t:folder", "@dirA", "@dirB"}, defaults);
    EXPECT_EQ(FiltersText(line.filters), FiltersText(defaults.filters));

    // Without a type the items are not read, yet the defaults are dropped: no filters at all.
    line = files.Parse({"-f:ni=*.c", "@dirA", "@dirB"}, defaults);
    EXPECT_EQ(FiltersText(line.filters), FiltersText(CFileFiltersEx{}));
    // Even without a type, the two folders still settle the kind as folder.
    EXPECT_EQ(line.kind, CCommandOptions::kFolder);
}

// "re=" takes everything after its first "=", so "a=b" is kept whole. The pattern is read only
// after "-t:text"; under folder, or before the type, the default "^#" stays. Any filter option
// under text drops the default pattern, so "ni=*.c" leaves it empty.
TEST(CommandLine, PatternFromTextFilterOption) {
    struct Case {
        std::vector<std::string> options;
        std::string pattern;
    } cases[] = {
        {{"-t:text"}, "^#"},
        {{"-t:text", "-f:regexp=^\\s*//"}, "^\\s*//"},
        {{"-t:text", "-filter:re=a=b"}, "a=b"},
        {{"-t:text", "-f:re="}, ""},  // no pattern, and the default is not taken either
        {{"-t:text", "-f:ni=*.c"}, ""},
        {{"-t:folder", "-f:re=x"}, "^#"},
        {{"-f:re=x", "-t:text"}, "^#"},
    };
    CommandLineFiles files;
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"@a.txt", "@b.txt"});
        CCommandLine line = files.Parse(arguments, DefaultsWithFilters());
        EXPECT_EQ(line.pattern, c.pattern) << testing::PrintToString(c.options);
    }
    CCommandLine line =
        files.Parse({"-t:text", "-f:re=x", "@a.txt", "@b.txt"}, DefaultsWithFilters());
    // The pattern option also counts as a filter option, so the default filters are dropped here
    // as well.
    EXPECT_EQ(FiltersText(line.filters), FiltersText(CFileFiltersEx{}));
}

// Items from both "-f" options accumulate. "ne" excludes for files and folders with its quotes
// removed, "fni" includes files only and "dni" includes folders only. "ae=rh" gives 0x3 to both
// sides, while "te=b" gives 0x2 to files alone. The empty item and "bogus=1" add nothing.
TEST(CommandLine, FolderFilterItemsAccumulateOverFilterOptions) {
    CommandLineFiles files;
    CCommandLine line = files.Parse({"-t:folder", "-filter:ne=\"*.o\"|fni=*.h||ae=rh|te=b",
                                     "-f:dni=src|bogus=1", "@dirA", "@dirB"},
                                    DefaultsWithFilters());
    CFileFiltersEx expected;
    expected.file.exclude = expected.folder.exclude = "*.o";
    expected.file.include = "*.h";
    expected.file.attributeExclude = expected.folder.attributeExclude = 0x3;
    expected.file.typeExclude = 0x2;
    expected.folder.include = "src";
    EXPECT_EQ(FiltersText(line.filters), FiltersText(expected));
}

TEST(CommandLine, FormatShowsEveryField) {
    CCommandOptions options;
    options.command = CCommandOptions::kCompare;
    options.kind = CCommandOptions::kFolder;
    options.paths[0] = "/a";
    options.paths[1] = "/b";
    options.readOnly[1] = 1;
    options.pathCount = 2;
    options.textMethod = 0x20000;
    options.folderMethod = 0x110;
    options.folderOptions = 0x12;
    options.pattern = "^#";
    options.filters.file.include = "*.c";
    options.filters.file.sizeMin = 10;
    options.filters.file.typeExclude = 0x2;
    options.filters.folder.exclude = "obj";
    options.filters.folder.attributeExclude = 0x22;
    EXPECT_EQ(FormatCommandOptions(options),
              "command: 3 (compare)\n"
              "kind: 3 (folder)\n"
              "path1: /a\n"
              "path2: /b\n"
              "readOnly1: 0\n"
              "readOnly2: 1\n"
              "pathCount: 2\n"
              "textMethod: 0x20000\n"
              "folderMethod: 0x110\n"
              "folderOptions: 0x12\n"
              "pattern: ^#\n"
              "file.include: *.c\n"
              "file.exclude: \n"
              "file.matchCase: 0\n"
              "file.timeFrom: 0\n"
              "file.timeTo: 0\n"
              "file.sizeMin: 10\n"
              "file.sizeMax: 0\n"
              "file.attributeExclude: 0x0\n"
              "file.typeExclude: 0x2\n"
              "folder.include: *\n"
              "folder.exclude: obj\n"
              "folder.matchCase: 0\n"
              "folder.timeFrom: 0\n"
              "folder.timeTo: 0\n"
              "folder.attributeExclude: 0x22\n");
}

}  // namespace
}  // namespace vl
