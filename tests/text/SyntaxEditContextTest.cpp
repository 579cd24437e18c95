/*
 * Exercises the line buffer: inserting and deleting across line endings, the notices sent to
 * subscribed views, undo records, and refusal of out-of-range or read-only edits. It also covers
 * position adjustment by insert and delete contexts, the low-level line operations and storage
 * growth. The rest checks trail-byte detection under a code page, and resetting and rewriting line
 * endings. Positions are written {column, line}, both from zero, and each line keeps its own
 * ending text.
 */
#include "text/SyntaxEditContext.h"

#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "platform/CodePages.h"

namespace vl {
namespace {

using testing::Fill;
using testing::Lines;
using testing::RecordingView;
using Strings = std::vector<std::string>;

struct InsertCase {
    const char* name;
    Strings before;
    TextPosition at;
    std::string text;
    Strings after;
    TextPosition end;
    uint32_t flags;
};

TEST(SyntaxEditContextInsert, SplitsTextIntoLinesAndTellsViews) {
    const InsertCase cases[] = {
        {"line break inside a line", {"ab"}, {1, 0}, "x\r\ny", {"ax\r\n", "yb"}, {1, 1}, 0x3},
        {"characters only", {"ab\r\n", ""}, {2, 0}, "z", {"abz\r\n", ""}, {3, 0}, 0x101},
        {"ending at the end of the last line adds an empty line",
         {"ab"},
         {2, 0},
         "\n",
         {"ab\n", ""},
         {0, 1},
         0x3},
        {"every ending kind, each kept as given",
         {"ab\r\n", "cd"},
         {1, 0},
         "1\r2\n3",
         {"a1\r", "2\n", "3b\r\n", "cd"},
         {1, 2},
         0x3},
        {"ending in front of an ending",
         {"ab\r\n", ""},
         {2, 0},
         "\n",
         {"ab\n", "\r\n", ""},
         {0, 1},
         0x3},
        {"empty text changes no line", {"ab"}, {1, 0}, "", {"ab"}, {1, 0}, 0x101},
        {"position past the end is clamped",
         {"ab\n", ""},
         {9, 0},
         "c",
         {"abc\n", ""},
         {3, 0},
         0x101},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSyntaxEditContext buffer;
        RecordingView view;
        Fill(buffer, c.before);
        // Subscribing after Fill keeps Fill's own notice out of the log, so exactly one notice is
        // expected.
        buffer.Subscribe(&view);
        TextPosition end{-1, -1};
        // Action 7 is not interpreted by the buffer; it must come back in the view's EditPerformed
        // record along with the inserted text.
        ASSERT_TRUE(buffer.InsertTextAt(&view, c.at, c.text, &end, /*action=*/7, /*addUndo=*/true));
        EXPECT_EQ(Lines(buffer), c.after);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(buffer.LastEditPosition(), c.end);
        EXPECT_TRUE(buffer.IsModified());
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(view.notices[0].flags, c.flags);
        EXPECT_EQ(view.notices[0].line, c.at.line);
        EXPECT_EQ(view.notices[0].end, c.end);
        ASSERT_EQ(buffer.UndoRecords().size(), 1u);
        EXPECT_TRUE(buffer.UndoRecords()[0].IsInsertion());
        // Each insertion here forms its own undo group, and the record keeps the text exactly as
        // passed, even when it is empty.
        EXPECT_TRUE(buffer.UndoRecords()[0].StartsGroup());
        EXPECT_EQ(buffer.UndoRecords()[0].text, c.text);
        EXPECT_EQ(view.edits, (std::vector<std::pair<int, std::string>>{{7, c.text}}));
    }
}

struct DeleteCase {
    const char* name;
    TextPosition start, end;
    Strings after;
    uint32_t flags;
    std::string removed;
};

TEST(SyntaxEditContextDelete, JoinsLinesAndKeepsTheRemovedTextAsStored) {
    // Every case starts from "abc\r\n", "de\n", "fg". The removed text keeps its stored endings,
    // and when lines join, the survivor takes the second line's ending. Deleting {2,0} to {0,1}
    // removes "c\r\n" and leaves "abde\n".
    const DeleteCase cases[] = {
        {"within a line", {1, 0}, {3, 0}, {"a\r\n", "de\n", "fg"}, 0x101, "bc"},
        {"joined line takes the ending of the second",
         {2, 0},
         {0, 1},
         {"abde\n", "fg"},
         0x3,
         "c\r\n"},
        {"over three lines", {1, 0}, {1, 2}, {"ag"}, 0x3, "bc\r\nde\nf"},
        {"a whole line", {0, 1}, {0, 2}, {"abc\r\n", "fg"}, 0x3, "de\n"},
        {"to the end of the buffer", {3, 0}, {2, 2}, {"abc"}, 0x3, "\r\nde\nfg"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSyntaxEditContext buffer;
        RecordingView view;
        Fill(buffer, {"abc\r\n", "de\n", "fg"});
        buffer.Subscribe(&view);
        ASSERT_TRUE(buffer.DeleteRange(&view, c.start, c.end, 0, true));
        EXPECT_EQ(Lines(buffer), c.after);
        // After a delete the last edit position is the range start, since the old end no longer
        // exists.
        EXPECT_EQ(buffer.LastEditPosition(), c.start);
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(view.notices[0].flags, c.flags);
        EXPECT_EQ(view.notices[0].start, c.start);
        EXPECT_EQ(buffer.UndoRecords().at(0).text, c.removed);

        TextPosition at;
        // Undo reinserts the removed text and reports the original end in at; the buffer is
        // unmodified again because this was its only change.
        ASSERT_TRUE(buffer.UndoStep(&view, &at));
        EXPECT_EQ(Lines(buffer), (Strings{"abc\r\n", "de\n", "fg"}));
        EXPECT_EQ(at, c.end);
        EXPECT_FALSE(buffer.IsModified());
    }
}

TEST(SyntaxEditContextDelete, RefusesRangesOutsideTheBuffer) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"ab\n", "cd"});
    // A column past a line's end is clamped, as the insert cases show, but a line past the last
    // one is refused. So is an end before the start, and a refused edit leaves no undo step.
    EXPECT_FALSE(buffer.DeleteRange(nullptr, {0, 0}, {0, 5}, 0, true));
    EXPECT_FALSE(buffer.DeleteRange(nullptr, {1, 1}, {1, 0}, 0, true));
    EXPECT_FALSE(buffer.InsertTextAt(nullptr, {0, 2}, "x", nullptr, 0, true));
    EXPECT_EQ(Lines(buffer), (Strings{"ab\n", "cd"}));
    EXPECT_FALSE(buffer.HasUndoStep());
}

TEST(SyntaxEditContextEdit, ReadOnlyBufferRefusesEveryEdit) {
    CSyntaxEditContext buffer;
    RecordingView view;
    Fill(buffer, {"ab\n", "cd"});
    // This insert happens before read-only is set, so there is an undo step for the refused undo
    // to leave in place.
    ASSERT_TRUE(buffer.InsertTextAt(nullptr, {0, 0}, "x", nullptr, 0, true));
    buffer.Subscribe(&view);
    buffer.SetReadOnlyFlag(true);
    EXPECT_FALSE(buffer.InsertTextAt(&view, {0, 0}, "y", nullptr, 0, true));
    EXPECT_FALSE(buffer.DeleteRange(&view, {0, 0}, {0, 1}, 0, true));
    EXPECT_FALSE(buffer.UndoStep(&view, nullptr));
    EXPECT_EQ(Lines(buffer), (Strings{"xab\n", "cd"}));
    EXPECT_TRUE(view.notices.empty());
    EXPECT_EQ(buffer.UndoRecords().size(), 1u);
    EXPECT_TRUE(buffer.HasUndoStep());
}

TEST(SyntaxEditContextEdit, OnlyAViewMakesTheBufferTellViews) {
    CSyntaxEditContext buffer;
    RecordingView watcher;
    RecordingView editor;
    Fill(buffer, {"ab"});
    buffer.Subscribe(&watcher);
    buffer.Subscribe(&editor);
    // With a null source the buffer tells no subscriber. With a view as source, every subscriber
    // including the source is told, and the notice names that source.
    buffer.InsertTextAt(nullptr, {0, 0}, "x", nullptr, 0, false);
    EXPECT_TRUE(watcher.notices.empty());
    buffer.InsertTextAt(&editor, {0, 0}, "y", nullptr, 0, false);
    ASSERT_EQ(watcher.notices.size(), 1u);
    EXPECT_EQ(watcher.notices[0].source, &editor);
    EXPECT_EQ(editor.notices.size(), 1u);
    buffer.Unsubscribe(&watcher);
    buffer.InsertTextAt(&editor, {0, 0}, "z", nullptr, 0, false);
    EXPECT_EQ(watcher.notices.size(), 1u);
}

struct AdjustCase {
    const char* name;
    TextPosition point;
    TextPosition afterInsert;  // insertion from (2, 1) to (4, 3)
    TextPosition afterDelete;  // deletion from (2, 1) to (4, 3)
};

TEST(UpdateContext, AdjustPositionMovesPointsPastTheChange) {
    // An insertion from {2,1} to {4,3} adds two lines. It moves later positions down by two, and
    // on the start line it moves the column by end column minus start column: {5,1} becomes
    // {5-2+4, 3} = {7,3}. Deleting the same range collapses positions inside it to the start and
    // pulls later ones back: {9,3} becomes {9-4+2, 1} = {7,1}.
    const AdjustCase cases[] = {
        {"above the change", {7, 0}, {7, 0}, {7, 0}},
        {"before the start on the start line", {1, 1}, {1, 1}, {1, 1}},
        {"exactly at the start", {2, 1}, {2, 1}, {2, 1}},
        {"after the start on the start line", {5, 1}, {7, 3}, {2, 1}},
        {"inside the range", {0, 2}, {0, 4}, {2, 1}},
        {"on the end line before the end", {3, 3}, {3, 5}, {2, 1}},
        {"on the end line at the end", {4, 3}, {4, 5}, {2, 1}},
        {"on the end line after the end", {9, 3}, {9, 5}, {7, 1}},
        {"below the change", {1, 6}, {1, 8}, {1, 4}},
    };
    const CInsertContext insert({2, 1}, {4, 3});
    const CDeleteContext erase({2, 1}, {4, 3});
    // A base CUpdateContext leaves every position where it is.
    const CUpdateContext whole;
    for (const AdjustCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextPosition point = c.point;
        insert.AdjustPosition(point);
        EXPECT_EQ(point, c.afterInsert);
        point = c.point;
        erase.AdjustPosition(point);
        EXPECT_EQ(point, c.afterDelete);
        point = c.point;
        whole.AdjustPosition(point);
        EXPECT_EQ(point, c.point);
    }
}

TEST(SyntaxEditContextBuffer, LinePrimitives) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"abc\r\n", "\n", "d"});
    std::string text;
    EXPECT_TRUE(buffer.LineTextWithEnding(1, &text));
    EXPECT_EQ(text, "\n");
    // An empty line stored at index 3 makes LineTextWithEnding return false rather than an empty
    // string.
    buffer.StoreLine("", 3);
    EXPECT_FALSE(buffer.LineTextWithEnding(3, &text));
    // The range spans three lines. A plain copy keeps each stored ending, a copy with the Lf style
    // replaces them, and Unspecified leaves them as stored.
    buffer.CopyRange({1, 0}, {1, 2}, &text);
    EXPECT_EQ(text, "bc\r\n\r\nd");
    buffer.CopyRangeWithStyle({1, 0}, {1, 2}, &text, LineEndingStyle::Lf);
    EXPECT_EQ(text, "bc\n\nd");
    buffer.CopyRangeWithStyle({1, 0}, {1, 2}, &text, LineEndingStyle::Unspecified);
    EXPECT_EQ(text, "bc\r\n\r\nd");
    // Replacing an ending with identical text reports false.
    EXPECT_FALSE(buffer.ReplaceLineEnding(0, "\r\n"));
    EXPECT_TRUE(buffer.ReplaceLineEnding(0, "\r"));
    EXPECT_EQ(buffer.CutTail(0, 2), "c\r");
    EXPECT_EQ(buffer.LineRecord(0)->TextWithEnding(), "ab");
    EXPECT_EQ(buffer.LineRecord(0)->EndingLength(), 0);
    // Two copies are inserted at index 1 and the old lines move down.
    buffer.StoreLine("xy\r\n", 1, 2);
    EXPECT_EQ(Lines(buffer), (Strings{"ab", "xy\r\n", "xy\r\n", "\n", "d", ""}));
    // The appended text's trailing ending becomes the line's ending, and the rest joins the text.
    buffer.ExtendLine(0, "z\n");
    EXPECT_EQ(buffer.LineRecord(0)->Text(), "abz");
    EXPECT_EQ(buffer.LineRecord(0)->Ending(), "\n");
    buffer.DropLines(1, 2);
    buffer.BlankLines(1, 1);
    EXPECT_EQ(Lines(buffer), (Strings{"abz\n", "", "d", ""}));
    EXPECT_EQ(buffer.LineRecord(1)->Capacity(), 16);
    EXPECT_EQ(buffer.LineRecord(9), nullptr);
}

TEST(SyntaxEditContextBuffer, StorageGrowsInSixteenByteSteps) {
    const struct {
        int bytes;
        int capacity;
    } cases[] = {{0, 16}, {14, 16}, {15, 32}, {30, 32}, {31, 48}};
    for (const auto& c : cases) {
        CSyntaxTextLine line(std::string(static_cast<size_t>(c.bytes), 'a'));
        EXPECT_EQ(line.Capacity(), c.capacity) << c.bytes;
    }
    CSyntaxTextLine line("abc");
    // Appending 20 bytes to 3 needs 23 + 2 = 25, so capacity grows to 32.
    line.Append(std::string(20, 'b'));
    EXPECT_EQ(line.Capacity(), 32);
    EXPECT_EQ(line.Length(), 23);
}

TEST(SyntaxEditContextBuffer, ShiftLinesMovesRecordsAndEmptiesTheVacatedOnes) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"a\n", "b\n", "c\n", "d\n", "e"});
    buffer.ShiftLines(1, 2, 2);
    EXPECT_EQ(Lines(buffer), (Strings{"a\n", "", "b\n", "c\n", "e"}));
    buffer.ShiftLines(2, 3, 0);
    EXPECT_EQ(Lines(buffer), (Strings{"b\n", "c\n", "", "", "e"}));
    EXPECT_EQ(buffer.LineRecord(2)->Capacity(), 0);
}

// Under each code page, IsTrailByte is true for bytes that continue a multi-byte character. It is
// false inside the line ending and on a line past the last.
TEST(SyntaxEditContextBuffer, IsTrailByteFindsTheBytesThatContinueACharacter) {
    const struct {
        int codePage;
        std::string line;
        std::vector<bool> trail;
    } cases[] = {
        {65001, "a\xC3\xA9\xF0\x9F\x98\x80z", {false, false, true, false, true, true, true, false}},
        // A Shift-JIS trail byte may look like a backslash or a lead byte.
        {932, "a\x83\x5C\x82\x82\x82z", {false, false, true, false, true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        // The default code page is global state, hence the reset to 0 after the loop.
        SetDefaultCodePage(c.codePage);
        CSyntaxEditContext buffer;
        Fill(buffer, {c.line + "\r\n", ""});
        for (size_t i = 0; i < c.trail.size(); ++i)
            EXPECT_EQ(buffer.IsTrailByte({static_cast<int>(i), 0}), c.trail[i]) << i;
        EXPECT_FALSE(buffer.IsTrailByte({static_cast<int>(c.line.size()) + 1, 0}));
        EXPECT_FALSE(buffer.IsTrailByte({0, 2}));
    }
    SetDefaultCodePage(0);
}

TEST(SyntaxEditContextBuffer, StartEmptyAndEmpty) {
    CSyntaxEditContext buffer;
    RecordingView view;
    buffer.Subscribe(&view);
    // A new buffer is uninitialised. StartEmpty gives it one empty line and a parser, and sends
    // one ParserChanged plus one notice for line -1.
    EXPECT_FALSE(buffer.IsInitialised());
    buffer.StartEmpty(LineEndingStyle::Unspecified);
    EXPECT_EQ(Lines(buffer), (Strings{""}));
    EXPECT_EQ(buffer.GetLineEndingStyle(), LineEndingStyle::Unspecified);
    EXPECT_TRUE(buffer.IsInitialised());
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_NE(buffer.Parser(), nullptr);
    EXPECT_EQ(view.parserChanges, 1);
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].flags, 0x1000u);
    EXPECT_EQ(view.notices[0].line, -1);

    buffer.InsertTextAt(nullptr, {0, 0}, "abc", nullptr, 0, true);
    // Empty drops every line, the undo history and the last edit position, and returns the buffer
    // to its uninitialised state.
    buffer.Empty();
    EXPECT_EQ(buffer.LineCount(), 0);
    EXPECT_FALSE(buffer.IsInitialised());
    EXPECT_FALSE(buffer.HasUndoStep());
    EXPECT_EQ(buffer.LastEditPosition(), (TextPosition{-1, -1}));
    // After Empty, asking for Unspecified yields Crlf, while StartEmpty above kept Unspecified as
    // given.
    buffer.SetLineEndingStyle(LineEndingStyle::Unspecified);
    EXPECT_EQ(buffer.GetLineEndingStyle(), LineEndingStyle::Crlf);
}

TEST(SyntaxEditContextBuffer, ApplyLineEndingStyle) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"a\r\n", "b\n", "c\r", "d"});
    buffer.SetLineEndingStyle(LineEndingStyle::Lf);
    // Every existing ending is rewritten to the buffer's style, and the result reports whether any
    // changed; the last line has no ending and stays bare.
    EXPECT_TRUE(buffer.ApplyLineEndingStyle());
    EXPECT_EQ(Lines(buffer), (Strings{"a\n", "b\n", "c\n", "d"}));
    EXPECT_TRUE(buffer.IsModified());

    Fill(buffer, {"a\n", "b"});
    buffer.SetLineEndingStyle(LineEndingStyle::Lf);
    // All endings are already LF, so nothing changes and the buffer stays unmodified.
    EXPECT_FALSE(buffer.ApplyLineEndingStyle());
    EXPECT_FALSE(buffer.IsModified());
    buffer.SetLineEndingStyle(LineEndingStyle::Crlf);
    EXPECT_TRUE(buffer.ApplyLineEndingStyle());
    EXPECT_EQ(Lines(buffer), (Strings{"a\r\n", "b"}));
}

}  // namespace
}  // namespace vl
