/*
 * Checks the parser factory: CreateParsers fills it with 28 parsers indexed by id. Extensions and
 * paths map to a language, with Plain as the fallback. The shared factory is a single instance.
 * The file-dialog filter string and the language menu are both built from the parser list.
 */
#include "syntax/SyntaxParserFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SyntaxParserFactoryTest : public testing::Test {
protected:
    // Each fixture test starts from a freshly filled factory, and CreateParsers returns how many
    // parsers it made; calling it again on a filled factory still returns 28 rather than growing
    // the list.
    void SetUp() override { ASSERT_EQ(factory.CreateParsers(), 28); }
    vl::CSyntaxParserFactory factory;
};

TEST_F(SyntaxParserFactoryTest, ParsersComeInIdOrder) {
    for (int i = 0; i < factory.ParserCount(); ++i) {
        ASSERT_NE(factory.ParserAt(i), nullptr);
        EXPECT_EQ(factory.ParserAt(i)->id, i);
        EXPECT_EQ(factory.ParserAt(i)->charSet, -1);
    }
    // Indexes out of range on either side return nullptr rather than failing.
    EXPECT_EQ(factory.ParserAt(-1), nullptr);
    EXPECT_EQ(factory.ParserAt(28), nullptr);
    EXPECT_EQ(factory.CreateParsers(), 28);
}

// Lookup ignores case, leading dots and surrounding blanks or tabs. An empty or dot-only extension
// falls back to Plain, and "cp" shows that a prefix of a known extension does not match.
TEST_F(SyntaxParserFactoryTest, ChoosesTheLanguageOfAnExtension) {
    const struct {
        const char* extension;
        const char* language;
    } cases[] = {
        {"cpp", "C/C++"}, {"CPP", "C/C++"},    {".cpp", "C/C++"},    {" cpp ", "C/C++"},
        {"..H", "C/C++"}, {"\tcc\t", "C/C++"}, {"unknown", "Plain"}, {"", "Plain"},
        {".", "Plain"},   {"txt", "Plain"},    {"py", "Python"},     {"PHTML", "PHP"},
        {"htm", "HTML"},  {"xml", "XML"},      {"iss", "InnoSetup"}, {"rul", "InstallShield"},
        {"scm", "SIOD"},  {"cp", "Plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(factory.ParserForExtension(c.extension).name, c.language)
            << '"' << c.extension << '"';
    // Only the extension of the last path component counts: the dot in the directory "a.cpp" does
    // not make the Makefile a C/C++ file.
    EXPECT_EQ(factory.ParserForPath("/src/a.b/Main.CPP").name, "C/C++");
    EXPECT_EQ(factory.ParserForPath("/src/a.cpp/Makefile").name, "Plain");
}

TEST(SharedSyntaxParsersTest, HoldsEveryLanguage) {
    const vl::CSyntaxParserFactory& shared = vl::SharedSyntaxParsers();
    // Both calls return the same object, so the shared factory is built once and reused.
    EXPECT_EQ(&shared, &vl::SharedSyntaxParsers());
    EXPECT_EQ(shared.ParserCount(), 28);
    EXPECT_EQ(shared.ParserForExtension("sql").name, "SQL");
}

TEST_F(SyntaxParserFactoryTest, WithoutParsersEveryExtensionIsPlain) {
    // A default-constructed factory has no parsers, yet extension lookup still hands back a Plain
    // parser by reference, and the language menu built from it is disabled.
    const vl::CSyntaxParserFactory empty;
    EXPECT_EQ(empty.ParserCount(), 0);
    EXPECT_EQ(empty.ParserForExtension("cpp").name, "Plain");
    EXPECT_FALSE(empty.LanguageMenu(100).enabled);
}

TEST_F(SyntaxParserFactoryTest, FilterTextListsEveryLanguage) {
    const std::string filters = factory.FilterText(/*allEntries=*/false);
    // rfind from position 0 tests for a prefix: Plain comes first, and each entry has the form
    // "Name Files (patterns)|patterns|".
    EXPECT_EQ(filters.rfind("Plain Files (*.txt;*.doc;*.diz)|*.txt;*.doc;*.diz|", 0), 0u);
    EXPECT_NE(filters.find("|Python Files (*.py)|*.py|"), std::string::npos);
    const std::string last = "XML Files (*.xml)|*.xml|";
    EXPECT_EQ(filters.substr(filters.size() - last.size()), last);

    const std::string& all = factory.AllExtensions();
    EXPECT_EQ(all.rfind("*.txt;*.doc;*.diz;*.asp;*.bas;", 0), 0u);
    EXPECT_EQ(all.substr(all.size() - 11), "*.dtx;*.xml");
    // The full filter puts the combined pattern entry first, then every language entry, then All
    // Files, and ends with a double bar.
    EXPECT_EQ(factory.FilterText(),
              "All Supported Text Files|" + all + "|" + filters + "All Files (*.*)|*.*||");
    // Twenty-nine entries come before All Files: the combined entry plus 28 language entries. So
    // 29 is its zero-based position.
    EXPECT_EQ(factory.AllFilesFilterIndex(), 29);
}

TEST_F(SyntaxParserFactoryTest, LanguageMenuLeavesOutPlainText) {
    // Each command is the base plus the parser id. Plain (id 0) becomes the separator in slot 0,
    // ASP (id 1) gets 1001, and XML (id 27) gets 1027.
    const vl::SyntaxMenu menu = factory.LanguageMenu(1000);
    EXPECT_TRUE(menu.enabled);
    ASSERT_EQ(menu.items.size(), 28u);
    EXPECT_TRUE(menu.items[0].separator);
    EXPECT_EQ(menu.items[1].command, 1001);
    EXPECT_EQ(menu.items[1].text, "ASP");
    EXPECT_EQ(menu.items[27].command, 1027);
    EXPECT_EQ(menu.items[27].text, "XML");
}

}  // namespace
