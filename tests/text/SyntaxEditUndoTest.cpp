/*
 * Covers the undo history of CSyntaxEditContext. The tests show how records join into groups, how
 * undo restores each line's own ending and how a history whose text no longer matches is
 * abandoned. Others show how the saved state is found again, how the record limit drops old groups
 * and how per-line revisions follow edits. Edits pass true as their last argument to be recorded;
 * false changes the text behind the history's back.
 */
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "text/SyntaxEditContext.h"

namespace vl {
namespace {

using testing::Fill;
using testing::Lines;
using testing::RecordingView;
using Strings = std::vector<std::string>;

// Types one character the way a view does while the user types.
void Type(CSyntaxEditContext& buffer, RecordingView& view, TextPosition& caret,
          std::string_view text, int action = 1) {
    // A merging group lets consecutive typed characters join the open group, so a word becomes one
    // undo step; the caret moves through the out-parameter.
    buffer.OpenUndoGroup(/*merge=*/true);
    buffer.InsertTextAt(&view, caret, text, &caret, action, true);
    buffer.CloseUndoGroup(&view);
}

TEST(SyntaxEditUndo, TypedCharactersFormOneGroup) {
    CSyntaxEditContext buffer;
    RecordingView view;
    Fill(buffer, {""});
    TextPosition caret;
    for (char c : std::string("hello"))
        Type(buffer, view, caret, std::string(1, c));
    EXPECT_EQ(Lines(buffer), (Strings{"hello"}));
    // Five records, yet one UndoStep reverts them all and reports {0, 0}, where the group began;
    // redo reports {5, 0}, its end.
    EXPECT_EQ(buffer.UndoRecords().size(), 5u);
    EXPECT_EQ(view.edits.size(), 5u);

    TextPosition at;
    ASSERT_TRUE(buffer.UndoStep(&view, &at));
    EXPECT_EQ(Lines(buffer), (Strings{""}));
    EXPECT_EQ(at, (TextPosition{0, 0}));
    EXPECT_FALSE(buffer.HasUndoStep());
    EXPECT_FALSE(buffer.IsModified());
    ASSERT_TRUE(buffer.RedoStep(&view, &at));
    EXPECT_EQ(Lines(buffer), (Strings{"hello"}));
    EXPECT_EQ(at, (TextPosition{5, 0}));
    EXPECT_FALSE(buffer.HasRedoStep());
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SyntaxEditUndo, EnterJoinsTheWordBeforeAndTheNextCharacterStartsAGroup) {
    CSyntaxEditContext buffer;
    RecordingView view;
    Fill(buffer, {""}, LineEndingStyle::Lf);
    TextPosition caret;
    Type(buffer, view, caret, "a");
    Type(buffer, view, caret, "b");
    Type(buffer, view, caret, buffer.GetLineEndingText());
    // A new word after Enter: the view opens a fresh group.
    buffer.OpenUndoGroup(false);
    buffer.InsertTextAt(&view, caret, "c", &caret, 1, true);
    buffer.CloseUndoGroup(&view);
    EXPECT_EQ(Lines(buffer), (Strings{"ab\n", "c"}));

    // The first undo removes only "c"; the second removes "ab" together with the line feed that
    // merged into the typed word.
    ASSERT_TRUE(buffer.UndoStep(&view, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"ab\n", ""}));
    // Undoing a line feed in a buffer of style LF must not fail the text check.
    ASSERT_TRUE(buffer.UndoStep(&view, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{""}));
    EXPECT_FALSE(buffer.HasUndoStep());
}

TEST(SyntaxEditUndo, UndoOfADeletionRestoresTheLinesOwnEndings) {
    for (const std::string ending : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(ending.size() == 2 ? "CRLF" : ending == "\n" ? "LF" : "CR");
        CSyntaxEditContext buffer;
        Fill(buffer, {"a" + ending, "b" + ending, "c"});
        ASSERT_TRUE(buffer.DeleteRange(nullptr, {1, 0}, {0, 2}, 0, true));
        EXPECT_EQ(Lines(buffer), (Strings{"ac"}));
        ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
        EXPECT_EQ(Lines(buffer), (Strings{"a" + ending, "b" + ending, "c"}));
        ASSERT_TRUE(buffer.RedoStep(nullptr, nullptr));
        ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
        EXPECT_EQ(Lines(buffer), (Strings{"a" + ending, "b" + ending, "c"}));
    }
}

TEST(SyntaxEditUndo, ACarriageReturnBeforeAnEmptyLineFeedLineStaysTwoEndings) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"a\r", "\n", "b"});
    // The deleted endings must not come back as one CR LF ending on a single line.
    ASSERT_TRUE(buffer.DeleteRange(nullptr, {0, 0}, {0, 2}, 0, true));
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"a\r", "\n", "b"}));
}

TEST(SyntaxEditUndo, ChangedLineEndingStyleKeepsTheHistory) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"ab\r\n", ""});
    buffer.InsertTextAt(nullptr, {0, 1}, "x\r\ny\r\n", nullptr, 0, true);
    // The inserted CR LF text is rewritten to CR, yet its record still undoes, leaving the
    // remaining ending in the new style.
    buffer.SetLineEndingStyle(LineEndingStyle::Cr);
    ASSERT_TRUE(buffer.ApplyLineEndingStyle());
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"ab\r", ""}));
}

TEST(SyntaxEditUndo, TextThatNoLongerMatchesAbandonsTheHistory) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"ab\n", ""});
    buffer.OpenUndoGroup(false);
    buffer.InsertTextAt(nullptr, {0, 1}, "xyz", nullptr, 0, true);
    buffer.InsertTextAt(nullptr, {0, 0}, "12", nullptr, 0, true);
    buffer.CloseUndoGroup(nullptr);
    // An edit that bypasses the history changes the inserted text.
    buffer.DeleteRange(nullptr, {1, 1}, {2, 1}, 0, false);

    // Undo reverts the "12" record, which still matches, then finds "xyz" changed to "xz" and
    // drops the whole history, returning false.
    EXPECT_FALSE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_FALSE(buffer.HasUndoStep());
    EXPECT_FALSE(buffer.HasRedoStep());
    // The record of the group that still matched was undone; the rest stays.
    EXPECT_EQ(Lines(buffer), (Strings{"ab\n", "xz"}));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SyntaxEditUndo, ALineBreakThatMovedAbandonsTheHistory) {
    CSyntaxEditContext buffer;
    Fill(buffer, {""}, LineEndingStyle::Lf);
    buffer.InsertTextAt(nullptr, {0, 0}, "ab\ncd", nullptr, 0, true);
    // Same characters, but the break now follows "abc".
    buffer.DeleteRange(nullptr, {2, 0}, {0, 1}, 0, false);
    // Unrecorded edits put the same characters on different lines, so the record no longer matches
    // and undo changes nothing.
    buffer.InsertTextAt(nullptr, {3, 0}, "\n", nullptr, 0, false);
    ASSERT_EQ(Lines(buffer), (Strings{"abc\n", "d"}));
    EXPECT_FALSE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"abc\n", "d"}));
}

TEST(SyntaxEditUndo, AnUndoPositionOutsideTheBufferAbandonsTheHistory) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"ab\n", "cd"});
    buffer.InsertTextAt(nullptr, {2, 1}, "\nef", nullptr, 0, true);
    buffer.DeleteRange(nullptr, {0, 1}, {2, 2}, 0, false);
    EXPECT_FALSE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_FALSE(buffer.HasUndoStep());
}

TEST(SyntaxEditUndo, SavedStateIsReachedOnlyThroughItsOwnHistory) {
    // A buffer is saved after "abc"; two undos and a new edit must never count as saved again,
    // even when the number of applied records returns to the saved one.
    struct Probe : CSyntaxEditContext {
        using CSyntaxEditContext::MarkSaved;
    } buffer;
    Fill(buffer, {""});
    for (const char* c : {"a", "b", "c"})
        buffer.InsertTextAt(nullptr, {buffer.LineRecord(0)->Length(), 0}, c, nullptr, 0, true);
    buffer.MarkSaved();
    EXPECT_FALSE(buffer.IsModified());
    buffer.UndoStep(nullptr, nullptr);
    EXPECT_TRUE(buffer.IsModified());
    buffer.RedoStep(nullptr, nullptr);
    EXPECT_FALSE(buffer.IsModified());

    buffer.UndoStep(nullptr, nullptr);
    buffer.UndoStep(nullptr, nullptr);
    buffer.InsertTextAt(nullptr, {1, 0}, "x", nullptr, 0, true);
    buffer.InsertTextAt(nullptr, {2, 0}, "y", nullptr, 0, true);
    // Position 3 equals the count at save time, but the new edits dropped the saved record, so the
    // buffer stays modified.
    EXPECT_EQ(buffer.UndoPosition(), 3);
    EXPECT_EQ(Lines(buffer), (Strings{"axy"}));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SyntaxEditUndo, TheLimitDropsTheOldestGroup) {
    CSyntaxEditContext buffer;
    Fill(buffer, {""});
    buffer.OpenUndoGroup(false);
    for (int i = 0; i < 3; ++i)
        buffer.InsertTextAt(nullptr, {0, 0}, "g", nullptr, 9, true);
    buffer.CloseUndoGroup(nullptr);
    // Three grouped records plus kUndoLimit - 3 single ones fill the history to 1024.
    for (int i = 3; i < CSyntaxEditContext::kUndoLimit; ++i)
        buffer.InsertTextAt(nullptr, {0, 0}, "s", nullptr, 1, true);
    ASSERT_EQ(buffer.UndoRecords().size(), 1024u);
    EXPECT_EQ(buffer.UndoRecords()[0].action, 9);

    buffer.InsertTextAt(nullptr, {0, 0}, "n", nullptr, 2, true);
    // One more record drops the whole oldest group: 1024 - 3 + 1 = 1022, and the next record
    // becomes a group start.
    ASSERT_EQ(buffer.UndoRecords().size(), 1022u);
    EXPECT_EQ(buffer.UndoRecords()[0].action, 1);
    EXPECT_TRUE(buffer.UndoRecords()[0].StartsGroup());
    EXPECT_EQ(buffer.UndoPosition(), 1022);
    EXPECT_EQ(buffer.UndoRecords().back().action, 2);
    // The saved state (nothing typed) can no longer be reached by undoing.
    while (buffer.UndoStep(nullptr, nullptr)) {
    }
    // Undo stops at the dropped group's text, so "ggg" remains and the buffer stays modified.
    EXPECT_EQ(Lines(buffer), (Strings{"ggg"}));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SyntaxEditUndo, ARecordLeftAloneAtTheLimitStartsAGroup) {
    // One group filling the whole history: dropping it leaves no record.
    CSyntaxEditContext buffer;
    Fill(buffer, {""});
    buffer.OpenUndoGroup(false);
    for (int i = 0; i < CSyntaxEditContext::kUndoLimit; ++i)
        buffer.InsertTextAt(nullptr, {0, 0}, "g", nullptr, 0, true);
    // Past the limit, the earlier records of the open group go and "h" stays alone as a group
    // start; undo then removes only it, leaving 1024 g's.
    buffer.InsertTextAt(nullptr, {0, 0}, "h", nullptr, 0, true);
    buffer.CloseUndoGroup(nullptr);
    ASSERT_EQ(buffer.UndoRecords().size(), 1u);
    EXPECT_TRUE(buffer.UndoRecords()[0].StartsGroup());
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(buffer.LineRecord(0)->Length(), 1024);
}

TEST(SyntaxEditUndo, GroupActionsAndTrimRedo) {
    CSyntaxEditContext buffer;
    Fill(buffer, {""});
    for (int group = 1; group <= 5; ++group) {
        buffer.OpenUndoGroup(false);
        buffer.InsertTextAt(nullptr, {0, 0}, "a", nullptr, group * 10, true);
        buffer.InsertTextAt(nullptr, {0, 0}, "b", nullptr, group * 10 + 1, true);
        buffer.CloseUndoGroup(nullptr);
    }
    // Groups hold actions group*10 and group*10+1; UndoGroupAction names the group undo would
    // revert by its first record's index and action (records 8 to 9, action 50). With nothing to
    // redo, the action is 0.
    UndoGroupInfo undo = buffer.UndoGroupAction();
    EXPECT_EQ(undo.index, 8);
    EXPECT_EQ(undo.action, 50);
    EXPECT_EQ(buffer.RedoGroupAction().action, 0);

    for (int i = 0; i < 4; ++i)
        buffer.UndoStep(nullptr, nullptr);
    EXPECT_EQ(buffer.UndoPosition(), 2);
    UndoGroupInfo redo = buffer.RedoGroupAction();
    EXPECT_EQ(redo.action, 20);
    // For redo, index is where the position lands after the group: group 2 spans records 2 to 3,
    // so 4.
    EXPECT_EQ(redo.index, 4);
    undo = buffer.UndoGroupAction();
    EXPECT_EQ(undo.index, 0);
    EXPECT_EQ(undo.action, 10);

    // TrimRedo keeps the next redo group, records 2 to 3, and drops the ones beyond; a second call
    // changes nothing.
    buffer.TrimRedo();
    EXPECT_EQ(buffer.UndoRecords().size(), 4u);
    EXPECT_EQ(buffer.UndoPosition(), 2);
    buffer.TrimRedo();
    EXPECT_EQ(buffer.UndoRecords().size(), 4u);
    ASSERT_TRUE(buffer.RedoStep(nullptr, nullptr));
    EXPECT_FALSE(buffer.HasRedoStep());
    // Each group inserts "a" then "b" at the start, so two groups give "baba".
    EXPECT_EQ(Lines(buffer), (Strings{"baba"}));
}

TEST(SyntaxEditUndo, EmptyInsertionIsRecordedAndUndone) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"ab"});
    // An empty insertion still counts as an edit with its own record.
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, {1, 0}, "", nullptr, 0, true));
    EXPECT_TRUE(buffer.IsModified());
    EXPECT_EQ(buffer.UndoRecords().size(), 1u);
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"ab"}));
    EXPECT_FALSE(buffer.IsModified());
}

TEST(SyntaxEditUndo, ChangeMarksFollowEditsAndUndo) {
    CSyntaxEditContext buffer(/*trackChanges=*/true);
    Fill(buffer, {"ab\n", "cd\n", "ef"});
    const auto revisions = [&] {
        std::vector<uint32_t> r;
        for (int i = 0; i < buffer.LineCount(); ++i)
            r.push_back(buffer.LineRecord(i)->Revision());
        return r;
    };
    // Splitting "cd" at column 1 gives "cx" and "yd", both marked with revision 1.
    buffer.InsertTextAt(nullptr, {1, 1}, "x\ny", nullptr, 0, true);
    EXPECT_EQ(revisions(), (std::vector<uint32_t>{0, 1, 1, 0}));
    // An insertion at the start of a line that ends at the start of the next marks only the
    // lines it fills.
    buffer.InsertTextAt(nullptr, {0, 0}, "new\n", nullptr, 0, true);
    EXPECT_EQ(revisions(), (std::vector<uint32_t>{2, 0, 1, 1, 0}));
    buffer.DeleteRange(nullptr, {1, 3}, {1, 4}, 0, true);
    EXPECT_EQ(revisions(), (std::vector<uint32_t>{2, 0, 1, 3}));
    buffer.UndoStep(nullptr, nullptr);
    // Undo restores the revisions each line had rather than marking a new one.
    EXPECT_EQ(revisions(), (std::vector<uint32_t>{2, 0, 1, 1, 0}));
    buffer.UndoStep(nullptr, nullptr);
    buffer.UndoStep(nullptr, nullptr);
    EXPECT_EQ(revisions(), (std::vector<uint32_t>{0, 0, 0}));

    CSyntaxEditContext untracked(/*trackChanges=*/false);
    Fill(untracked, {"ab"});
    untracked.InsertTextAt(nullptr, {1, 0}, "x", nullptr, 0, true);
    // Without tracking, revisions stay 0 and records keep none.
    EXPECT_EQ(untracked.LineRecord(0)->Revision(), 0u);
    EXPECT_TRUE(untracked.UndoRecords()[0].revisions.empty());
}

}  // namespace
}  // namespace vl
