/*
 * Checks CFileFiltersEx, which holds a file part and a folder part, each with name lists, a
 * match-case flag, time bounds, attribute and other exclusions. A new object lets everything
 * through with "*" include lists. SetDefaults brings a changed object back to that state, and
 * Differs and Equals compare two objects field by field.
 */
#include "folder/FileFilters.h"

#include <gtest/gtest.h>

#include <functional>

namespace vl {
namespace {

// Every field of both parts is first moved off its default, so SetDefaults is shown to reset each
// one and not only the name lists.
TEST(FileFilters, NewSetLetsEverythingThroughAndSetDefaultsRestoresIt) {
    CFileFiltersEx filters;
    EXPECT_EQ(filters.file.include, "*");
    EXPECT_EQ(filters.folder.include, "*");

    filters.file.include = "*.c";
    filters.file.exclude = "*.o";
    filters.file.matchCase = 1;
    filters.file.timeFrom = 5;
    filters.file.timeTo = 6;
    filters.file.sizeMin = 7;
    filters.file.sizeMax = 8;
    filters.file.attributeExclude = kAttributeHidden;
    filters.file.typeExclude = kTypeExcludeBinary;
    filters.folder.include = "src";
    filters.folder.exclude = "obj";
    filters.folder.matchCase = 1;
    filters.folder.timeFrom = 9;
    filters.folder.timeTo = 10;
    filters.folder.attributeExclude = kAttributeSystem;
    EXPECT_TRUE(filters.Differs(CFileFiltersEx{}));

    filters.SetDefaults();
    EXPECT_TRUE(filters.Equals(CFileFiltersEx{}));
    EXPECT_EQ(filters.file.include, "*");
    EXPECT_EQ(filters.file.exclude, "");
}

// Each case changes one field of a shared base. It checks that Differs agrees in both directions
// and that Equals is its opposite. Include and exclude lists compare without regard to case: "*.C"
// equals "*.c" and "*.O;X" equals "*.o;x", while "*.O" still differs from "*.o;x".
TEST(FileFilters, DiffersOnEveryFieldButNotOnCaseOfLists) {
    struct Case {
        const char* name;
        std::function<void(CFileFiltersEx&)> change;
        bool differs;
    } cases[] = {
        {"file include", [](CFileFiltersEx& f) { f.file.include = "*.h"; }, true},
        {"file include case", [](CFileFiltersEx& f) { f.file.include = "*.C"; }, false},
        {"file exclude", [](CFileFiltersEx& f) { f.file.exclude = "*.O"; }, true},
        {"file exclude case", [](CFileFiltersEx& f) { f.file.exclude = "*.O;X"; }, false},
        {"file match case", [](CFileFiltersEx& f) { f.file.matchCase = 1; }, true},
        {"file time from", [](CFileFiltersEx& f) { f.file.timeFrom = 1; }, true},
        {"file time to", [](CFileFiltersEx& f) { f.file.timeTo = 1; }, true},
        {"file size min", [](CFileFiltersEx& f) { f.file.sizeMin = 1; }, true},
        {"file size max", [](CFileFiltersEx& f) { f.file.sizeMax = 1ULL << 40; }, true},
        {"file attributes", [](CFileFiltersEx& f) { f.file.attributeExclude = 0x20; }, true},
        {"file types", [](CFileFiltersEx& f) { f.file.typeExclude = 0x4; }, true},
        {"folder include", [](CFileFiltersEx& f) { f.folder.include = "src"; }, true},
        {"folder exclude case", [](CFileFiltersEx& f) { f.folder.exclude = "OBJ"; }, false},
        {"folder match case", [](CFileFiltersEx& f) { f.folder.matchCase = 1; }, true},
        {"folder time from", [](CFileFiltersEx& f) { f.folder.timeFrom = 1; }, true},
        {"folder time to", [](CFileFiltersEx& f) { f.folder.timeTo = 1; }, true},
        {"folder attributes", [](CFileFiltersEx& f) { f.folder.attributeExclude = 1; }, true},
    };
    for (const Case& c : cases) {
        CFileFiltersEx base;
        base.file.include = "*.c";
        base.file.exclude = "*.o;x";
        base.folder.exclude = "obj";
        // changed starts as a copy of base, so only the field set by the case tells them apart.
        // The size maximum case uses 1ULL << 40, a value past 32 bits.
        CFileFiltersEx changed = base;
        c.change(changed);
        EXPECT_EQ(changed.Differs(base), c.differs) << c.name;
        EXPECT_EQ(base.Differs(changed), c.differs) << c.name;
        EXPECT_EQ(changed.Equals(base), !c.differs) << c.name;
    }
}

}  // namespace
}  // namespace vl
