/*
 * Tests MatchWildcard on a table of patterns and names, and IsWellFormedWildcard on a few
 * patterns.
 */
#include "platform/Wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool match;
};

// From the cases: matching ignores letter case, "*.*" needs a dot in the name, and a leading space
// is literal. A backquote takes the next character literally, even inside brackets, while a
// trailing backquote matches nothing. An unclosed bracket never matches, a leading "!" inverts the
// rest, and "!" alone matches nothing. The last case is a non-matching name tried against a
// pattern with many stars.
TEST(WildcardTest, MatchesNamesLikeTheFilters) {
    const std::string longName(300, 'a');
    const WildcardCase cases[] = {
        {"*.txt", "a.TXT", true},
        {"*.TXT", "notes.txt", true},
        {"old*", "oldlog.log", true},
        {"*.*", "Makefile", false},
        {"*.*", "a.b.c", true},
        {" *.txt", "a.txt", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"?", "", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"[!a-c]*", "Apple", false},
        {"[!a-c]*", "delta", true},
        {"[A-C]x", "bx", true},
        {"[abc]", "", false},
        {"[ab", "a", false},
        {"[`]]", "]", true},
        {"[a-`z]", "m", true},
        {"[a-]", "-", true},
        {"`*", "*", true},
        {"`*", "x", false},
        {"a`", "a", false},
        {"`A", "a", true},
        {"!*.bak", "x.txt", true},
        {"!*.bak", "x.bak", false},
        {"!", "x", false},
        {"!", "", false},
        {"\x1A", "readme", true},
        {"\x1A", "read.me", false},
        {"\x1A.c", "main.c", true},
        {"\x1A.c", "main.h.c", false},
        {"c*", "cpp", true},
        {"*a*a*a*a*a*a*a*a*b", longName.c_str(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vl::MatchWildcard(c.pattern, c.name), c.match)
            << '"' << c.pattern << "\" against \"" << c.name << '"';
}

// The empty pattern, an unclosed bracket and a trailing backquote are rejected, while a doubled
// backquote is accepted.
TEST(WildcardTest, WellFormedPatterns) {
    EXPECT_TRUE(vl::IsWellFormedWildcard("c"));
    EXPECT_TRUE(vl::IsWellFormedWildcard("[ch]pp"));
    EXPECT_TRUE(vl::IsWellFormedWildcard("``"));
    EXPECT_FALSE(vl::IsWellFormedWildcard(""));
    EXPECT_FALSE(vl::IsWellFormedWildcard("[ch"));
    EXPECT_FALSE(vl::IsWellFormedWildcard("a`"));
}

}  // namespace
