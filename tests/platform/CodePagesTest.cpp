/*
 * Checks the code-page helpers against fixed expectations: names looked up from a table, the
 * sorted list with exactly one entry marked as the default, the aliases that resolve to the
 * default or OEM page, a chosen default that overrides the locale's, and the mapping between
 * charset names and numbers. Several expectations assume the process locale yields 65001 as its
 * default.
 */
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vl {
namespace {

// Restores the locale's default code page when a test has chosen another.
struct DefaultCodePageGuard {
    // Runs at scope exit even when an ASSERT ends the test early, so the tests that follow again
    // see 65001 as the default.
    ~DefaultCodePageGuard() { SetDefaultCodePage(0); }
};

TEST(CodePages, NamesComeFromTheVendorsTable) {
    EXPECT_EQ(GetCodePageName(437), "OEM - United States");
    EXPECT_EQ(GetCodePageName(858), "OEM - Multlingual Latin I + Euro symbol");
    EXPECT_EQ(GetCodePageName(1200), "Unicode UCS-2 Little-Endian (BMP of ISO 10646)");
    EXPECT_EQ(GetCodePageName(1201), "Unicode UCS-2 Big-Endian");
    EXPECT_EQ(GetCodePageName(1252), "ANSI - Latin I");
    EXPECT_EQ(GetCodePageName(20127), "US-ASCII (7-bit)");
    EXPECT_EQ(GetCodePageName(28591), "ISO 8859-1 Latin I");
    EXPECT_EQ(GetCodePageName(28598), "ISO 8859-8 Hebrew");
    EXPECT_EQ(GetCodePageName(38598), "ISO 8859-8 Hebrew");
    EXPECT_EQ(GetCodePageName(65001), "Unicode UTF-8");
    // Numbers outside the table, including the alias 0, have an empty name rather than a
    // placeholder.
    EXPECT_EQ(GetCodePageName(12345), "");
    EXPECT_EQ(GetCodePageName(0), "");
}

TEST(CodePages, ListHoldsValidCodePagesInOrderWithTheDefaultMarked) {
    const std::vector<CodePageInfo> list = ListCodePages();
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                               [](const auto& a, const auto& b) { return a.number < b.number; }));
    int marked = 0;
    for (const CodePageInfo& info : list) {
        EXPECT_TRUE(IsValidCodePage(info.number)) << info.number;
        // rfind at position 0 is a starts-with test: the default's display name carries a "* "
        // prefix.
        marked += info.displayName.rfind("* ", 0) == 0;
    }
    EXPECT_EQ(marked, 1);
    auto find = [&](int number) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](auto& i) { return i.number == number; });
        // "(missing)" can never equal a real display name, which starts with a digit or "* ".
        return it == list.end() ? std::string("(missing)") : it->displayName;
    };
    // Display names have the form "number<tab>(name)"; the default adds the "* " prefix, as for
    // 65001 below.
    EXPECT_EQ(find(1252), "1252\t(ANSI - Latin I)");
    EXPECT_EQ(find(437), "437\t(OEM - United States)");
    EXPECT_EQ(find(932), "932\t(ANSI/OEM - Japanese, Shift-JIS)");
    EXPECT_EQ(find(65001), "* 65001\t(Unicode UTF-8)");
    EXPECT_EQ(find(31), "(missing)");
    EXPECT_EQ(find(12000), "(missing)");
}

TEST(CodePages, AliasesStandForTheDefaultAndOemCodePages) {
    // Alias 0 and alias 3 both resolve to the default page, alias 1 to the OEM page 437, and a
    // real number passes through unchanged.
    EXPECT_EQ(DefaultCodePage(), 65001);
    EXPECT_EQ(ResolveCodePage(0), 65001);
    EXPECT_EQ(ResolveCodePage(3), 65001);
    EXPECT_EQ(ResolveCodePage(1), 437);
    EXPECT_EQ(ResolveCodePage(1252), 1252);
    // 0 counts as valid because it is an alias, while an unknown number like 12345 does not.
    EXPECT_TRUE(IsValidCodePage(0));
    EXPECT_FALSE(IsValidCodePage(12345));
}

TEST(CodePages, ChosenDefaultOverridesTheLocale) {
    DefaultCodePageGuard guard;
    SetDefaultCodePage(1252);
    EXPECT_EQ(DefaultCodePage(), 1252);
    EXPECT_EQ(ResolveCodePage(0), 1252);
    const auto list = ListCodePages();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [](auto& i) { return i.displayName == "* 1252\t(ANSI - Latin I)"; }));
    SetDefaultCodePage(12345);  // not a code page: back to the locale's
    EXPECT_EQ(DefaultCodePage(), 65001);
}

TEST(CodePages, CharsetNamesMapToNumbers) {
    EXPECT_EQ(CodePageFromCharset("UTF-8"), 65001);
    // Charset lookup ignores case and accepts the name without its hyphen.
    EXPECT_EQ(CodePageFromCharset("utf8"), 65001);
    EXPECT_EQ(CodePageFromCharset("ISO-8859-1"), 28591);
    EXPECT_EQ(CodePageFromCharset("ISO-8859-15"), 28605);
    EXPECT_EQ(CodePageFromCharset("EUC-JP"), 51932);
    EXPECT_EQ(CodePageFromCharset("KOI8-R"), 20866);
    EXPECT_EQ(CodePageFromCharset("GB18030"), 54936);
    // 0 signals an unknown charset, the same value that elsewhere stands for the default alias.
    EXPECT_EQ(CodePageFromCharset("no such set"), 0);
    EXPECT_EQ(CodePageCharset(1252), "CP1252");
    // The alias 1 is resolved to 437 before the charset name is built.
    EXPECT_EQ(CodePageCharset(1), "CP437");
    EXPECT_EQ(CodePageCharset(31), "");
}

}  // namespace
}  // namespace vl
