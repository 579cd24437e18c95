/*
 * Tests the encoding and line-ending choice lists: how an encoding kind and code page map to a
 * list index and back, and the names shown for each entry. It also checks what applying a choice
 * does to a buffer's encoding, modified flag, saved bytes and undo history. The encoding list has
 * three fixed Unicode entries, followed by one entry per row of the code-page table passed in.
 */
#include "text/SyntaxEditChoices.h"

#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "support/TestFiles.h"
#include "text/EncodingNames.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {
namespace {

using testing::Fill;
using testing::Lines;
using Strings = std::vector<std::string>;

// A three-row table placed after the three Unicode entries, so 437 is index 3, 1252 index 4 and
// 65001 index 5.
const std::vector<CodePageInfo> kPages = {
    {437, "437\t(OEM - United States)"},
    {1252, "1252\t(ANSI - Latin I)"},
    {65001, "* 65001\t(Unicode UTF-8)"},
};

TEST(EncodingChoice, ShownEntryAndReturnedPair) {
    const struct {
        EncodingKind kind;
        int codePage;
        int index;
    } shown[] = {
        {EncodingKind::Uni16Le, 1252, 0},
        {EncodingKind::Uni16Be, -1, 1},
        {EncodingKind::Utf8, 437, 2},
        {EncodingKind::CodePage, 1252, 4},
        {EncodingKind::None, 437, 3},
        {EncodingKind::CodePage, -1, 5},  // the default code page
        {EncodingKind::CodePage, 0, 5},   // the system code page by its alias
        {EncodingKind::CodePage, 932, -1},
    };
    // Unicode kinds ignore the code page, while None and CodePage look the page up in the table;
    // -1 and 0 both reach the entry marked with '*', and a page missing from the table, like 932,
    // gives -1.
    for (const auto& c : shown)
        EXPECT_EQ(EncodingChoiceIndex(c.kind, c.codePage, kPages), c.index) << c.codePage;

    EXPECT_EQ(EncodingChoiceAt(0, kPages), (EncodingChoice{EncodingKind::Uni16Le, -1}));
    EXPECT_EQ(EncodingChoiceAt(2, kPages), (EncodingChoice{EncodingKind::Utf8, -1}));
    // A table entry comes back as kind None with that page; the loop below checks that every one
    // of the six choices maps back to its own index.
    EXPECT_EQ(EncodingChoiceAt(4, kPages), (EncodingChoice{EncodingKind::None, 1252}));
    // Indexes below zero or past the six entries give a default EncodingChoice.
    EXPECT_EQ(EncodingChoiceAt(6, kPages), EncodingChoice{});
    EXPECT_EQ(EncodingChoiceAt(-1, kPages), EncodingChoice{});
    for (int i = 0; i < 6; ++i) {
        const EncodingChoice choice = EncodingChoiceAt(i, kPages);
        EXPECT_EQ(EncodingChoiceIndex(choice.kind, choice.codePage, kPages), i);
    }
    // The names are the three fixed Unicode labels followed by the table texts, copied unchanged
    // with their tabs and star.
    EXPECT_EQ(EncodingChoiceNames(kPages),
              (Strings{"UNI16_LE", "UNI16_BE", "UTF-8", "437\t(OEM - United States)",
                       "1252\t(ANSI - Latin I)", "* 65001\t(Unicode UTF-8)"}));
}

TEST(EncodingChoice, ChoosingUtf8ForAn8BitFileWritesTheSignature) {
    vltest::TempDir dir;
    // The file is read through code page 1252; saving it as UTF-8 must write the signature and
    // turn its one high byte into a two-byte sequence.
    const std::string path = vltest::WriteFile(dir / "f.txt", "caf\xE9\n");
    CSyntaxEditContextEx buffer;
    std::string error;
    ASSERT_EQ(buffer.LoadText(path, nullptr, LineEndingStyle::Unspecified, 1252, &error),
              LoadTextResult::Loaded);
    // Switching to UTF-8 marks the buffer modified; applying the same choice again returns false
    // and changes nothing.
    EXPECT_TRUE(ApplyEncodingChoice(buffer, EncodingChoiceAt(2, kPages)));
    EXPECT_TRUE(buffer.IsModified());
    EXPECT_FALSE(ApplyEncodingChoice(buffer, EncodingChoiceAt(2, kPages)));
    ASSERT_TRUE(buffer.SaveText(path, false, &error, LineEndingStyle::Unspecified, true));
    EXPECT_EQ(vltest::ReadFile(path),
              "\xEF\xBB\xBF"
              "caf\xC3\xA9\n");
    // A successful save clears the modified flag.
    EXPECT_FALSE(buffer.IsModified());
}

TEST(EncodingChoice, CodePageEntriesFollowTheEditorRules) {
    vltest::TempDir dir;
    CSyntaxEditContextEx loaded;
    std::string error;
    ASSERT_EQ(loaded.LoadText(vltest::WriteFile(dir / "f", "a"), nullptr,
                              LineEndingStyle::Unspecified, 1252, &error),
              LoadTextResult::Loaded);
    // Re-choosing the code page a file was loaded with still marks it.
    EXPECT_TRUE(ApplyEncodingChoice(loaded, {EncodingKind::None, 1252}));
    EXPECT_TRUE(loaded.IsModified());

    CSyntaxEditContextEx fresh;
    fresh.StartEmpty(LineEndingStyle::Crlf);
    // For a new buffer, choosing its current code page is no change: the kind stays None and the
    // buffer stays unmodified, unlike the loaded file above.
    EXPECT_FALSE(ApplyEncodingChoice(fresh, {EncodingKind::None, fresh.GetCodePage()}));
    EXPECT_EQ(fresh.GetEncodingKind(), EncodingKind::None);
    EXPECT_FALSE(fresh.IsModified());
    // A different page switches the kind from None to CodePage.
    EXPECT_TRUE(ApplyEncodingChoice(fresh, {EncodingKind::None, 437}));
    EXPECT_EQ(fresh.GetEncodingKind(), EncodingKind::CodePage);
    EXPECT_EQ(fresh.GetCodePage(), 437);
    EXPECT_TRUE(fresh.IsModified());

    CSyntaxEditContextEx saving;
    saving.StartEmpty(LineEndingStyle::Crlf);
    // Sets the kind and page the same way ApplyEncodingChoice does, but the buffer stays
    // unmodified, as checked below.
    ApplySaveEncodingChoice(saving, {EncodingKind::Uni16Be, -1});
    EXPECT_EQ(saving.GetEncodingKind(), EncodingKind::Uni16Be);
    ApplySaveEncodingChoice(saving, {EncodingKind::None, 437});
    EXPECT_EQ(saving.GetEncodingKind(), EncodingKind::CodePage);
    EXPECT_EQ(saving.GetCodePage(), 437);
    EXPECT_FALSE(saving.IsModified());
}

TEST(EncodingChoice, UndoingEditsDoesNotHideAChangedSetting) {
    // The encoding and the line endings are not in the undo history: undoing every edit must
    // leave the buffer modified, or closing it would lose the change without asking.
    CSyntaxEditContextEx buffer;
    buffer.StartEmpty(LineEndingStyle::Crlf);
    buffer.InsertTextAt(nullptr, {0, 0}, "a\r\nb", nullptr, 0, true);
    ApplyEncodingChoice(buffer, {EncodingKind::Utf8, -1});
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_TRUE(buffer.IsModified());

    CSyntaxEditContext lines;
    Fill(lines, {"a\r\n", "b"});
    lines.InsertTextAt(nullptr, {0, 1}, "x", nullptr, 0, true);
    ASSERT_TRUE(ApplyLineEndingChoice(lines, kUnixLineEndings));
    ASSERT_TRUE(lines.UndoStep(nullptr, nullptr));
    EXPECT_EQ(Lines(lines), (Strings{"a\n", "b"}));
    EXPECT_TRUE(lines.IsModified());
}

TEST(LineEndingChoice, SetsTheStyleAndRewritesTheEndings) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"a\r\n", "b\n", "c"});
    // Keeping the endings changes nothing, and the style stays the Crlf that Fill set.
    EXPECT_FALSE(ApplyLineEndingChoice(buffer, kKeepLineEndings));
    EXPECT_EQ(buffer.GetLineEndingStyle(), LineEndingStyle::Crlf);
    EXPECT_FALSE(buffer.IsModified());
    // Only lines that have an ending are rewritten; the last line "c" has none and stays bare.
    EXPECT_TRUE(ApplyLineEndingChoice(buffer, kMacintoshLineEndings));
    EXPECT_EQ(buffer.GetLineEndingStyle(), LineEndingStyle::Cr);
    EXPECT_EQ(Lines(buffer), (Strings{"a\r", "b\r", "c"}));
    EXPECT_TRUE(buffer.IsModified());
    // Reapplying the current style reports no change.
    EXPECT_FALSE(ApplyLineEndingChoice(buffer, kMacintoshLineEndings));
    EXPECT_TRUE(ApplyLineEndingChoice(buffer, kWindowsLineEndings));
    EXPECT_EQ(Lines(buffer), (Strings{"a\r\n", "b\r\n", "c"}));
    EXPECT_EQ(LineEndingChoiceNames(),
              (Strings{"Current Setting", "Windows (CRLF)", "Macintosh (CR)", "Unix (LF)"}));
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

// Unicode kinds are named the same whatever the page. A plain code page gets its known name where
// one exists, as for 65001 or 28591, and otherwise "Code page N".
TEST(EncodingShortNames, NameHowTheTextIsStored) {
    const struct {
        EncodingKind kind;
        int codePage;
        const char* name;
    } cases[] = {
        {EncodingKind::Uni16Le, -1, "UTF-16 LE"},
        {EncodingKind::Uni16Be, 1252, "UTF-16 BE"},
        {EncodingKind::Utf8, -1, "UTF-8 BOM"},
        {EncodingKind::CodePage, 65001, "UTF-8"},
        {EncodingKind::None, 28591, "ISO-8859-1"},
        {EncodingKind::CodePage, 4242, "Code page 4242"},
    };
    for (const auto& c : cases) EXPECT_EQ(EncodingShortName(c.kind, c.codePage), c.name);
    EXPECT_EQ(LineEndingShortName(LineEndingStyle::Crlf), "CRLF");
    EXPECT_EQ(LineEndingShortName(LineEndingStyle::Lf), "LF");
    EXPECT_EQ(LineEndingShortName(LineEndingStyle::Cr), "CR");
}

}  // namespace
}  // namespace vl
