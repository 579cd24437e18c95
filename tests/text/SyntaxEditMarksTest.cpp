/*
 * Exercises line marks, bookmark navigation and cached parse states of CSyntaxEditContext. Fill
 * loads the lines and Subscribe attaches a RecordingView that records each notice. AttachParser
 * hands the buffer a parser whose per-line states it caches and recomputes from the first edited
 * line.
 */
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "syntax/SyntaxParser.h"
#include "text/SyntaxEditContext.h"

namespace vl {
namespace {

using testing::Fill;
using testing::RecordingView;

// MarkLine takes line, mask, set and exclusive flags; its result is the mask's bits on the line
// afterwards (the mask when set, 0 when cleared), or -1 when refused or nothing is found.
TEST(SyntaxEditMarks, MarkLineSetsClearsAndMovesExclusiveMarks) {
    CSyntaxEditContext buffer;
    RecordingView view;
    Fill(buffer, {"a\n", "b\n", "c\n", "d"});
    buffer.Subscribe(&view);
    const uint32_t mark = kLineChanged;

    EXPECT_EQ(buffer.MarkLine(1, mark, true, false, true), static_cast<int>(mark));
    EXPECT_EQ(buffer.MarkLine(3, mark, true, /*exclusive=*/true, true), static_cast<int>(mark));
    EXPECT_EQ(buffer.FirstMarkedLine(mark), 3);
    ASSERT_EQ(view.notices.size(), 3u);
    for (const auto& n : view.notices)
        EXPECT_EQ(n.flags, 0x300u);
    EXPECT_EQ(view.notices[1].line, 1);
    EXPECT_EQ(view.notices[2].line, 3);

    // Unchanged flags tell nobody.
    EXPECT_EQ(buffer.MarkLine(3, mark, true, false, true), static_cast<int>(mark));
    EXPECT_EQ(view.notices.size(), 3u);
    // -1: the first line that has the mark.
    EXPECT_EQ(buffer.MarkLine(-1, mark, false, false, false), 0);
    EXPECT_EQ(buffer.FirstMarkedLine(mark), -1);
    EXPECT_EQ(buffer.MarkLine(-1, mark, false, false, false), -1);

    // Masks of several bits: allowed for one line, never exclusively or by search.
    const uint32_t two = kLineGhost | kLineTrivial;
    EXPECT_EQ(buffer.MarkLine(0, two, true, false, false), static_cast<int>(two));
    EXPECT_EQ(buffer.MarkLine(0, two, true, true, false), -1);
    EXPECT_EQ(buffer.MarkLine(-1, two, false, false, false), -1);
    EXPECT_EQ(buffer.FirstMarkedLine(two), 0);
    EXPECT_EQ(buffer.FirstLineWithMark(two), -1);
    EXPECT_EQ(buffer.FirstLineWithMark(kLineGhost), 0);
    EXPECT_EQ(buffer.MarkLine(9, mark, true, false, false), -1);
}

TEST(SyntaxEditMarks, BookmarkSearchWrapsOnce) {
    CSyntaxEditContext buffer;
    Fill(buffer, {"a\n", "b\n", "c\n", "d\n", "e"});
    EXPECT_EQ(buffer.NextBookmarkLine(0), -1);
    EXPECT_EQ(buffer.PreviousBookmarkLine(4), -1);
    buffer.MarkLine(1, kLineBookmark, true, false, false);
    buffer.MarkLine(3, kLineBookmark, true, false, false);
    const struct {
        int from, next, previous;
    } cases[] = {{0, 1, 3}, {1, 3, 3}, {2, 3, 1}, {3, 1, 1}, {4, 1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(buffer.NextBookmarkLine(c.from), c.next) << c.from;
        EXPECT_EQ(buffer.PreviousBookmarkLine(c.from), c.previous) << c.from;
    }
    buffer.MarkLine(3, kLineBookmark, false, false, false);
    EXPECT_EQ(buffer.NextBookmarkLine(1), 1);
    EXPECT_EQ(buffer.PreviousBookmarkLine(1), 1);
}

// Carries a count of "{" minus "}" from line to line, and counts the lines it was asked about.
class CountingParser : public CSyntaxParser {
public:
    // state is unsigned, so each '}' adds -1 modulo 2^32; calls is mutable because ParseLine is
    // const.
    uint32_t ParseLine(uint32_t state, std::string_view line, SyntaxBlocks*) const override {
        ++calls;
        for (char c : line)
            state += c == '{' ? 1 : c == '}' ? -1 : 0;
        return state;
    }
    mutable int calls = 0;
};

TEST(SyntaxEditParseStates, ComputedOnceAndAgainOnlyFromTheEditedLine) {
    CSyntaxEditContext buffer;
    RecordingView view;
    CountingParser parser;
    Fill(buffer, {});
    for (int i = 0; i < 1000; ++i)
        buffer.StoreLine(i % 10 == 0 ? "{\n" : "x\n");
    buffer.StoreLine("");
    buffer.Subscribe(&view);
    buffer.AttachParser(&parser);
    EXPECT_EQ(view.parserChanges, 1);

    EXPECT_EQ(buffer.ParseStateOf(999), 100u);
    EXPECT_EQ(parser.calls, 1000);
    EXPECT_EQ(buffer.ParseStateOf(999), 100u);
    EXPECT_EQ(buffer.ParseStateOf(500), 51u);
    EXPECT_EQ(parser.calls, 1000);

    parser.calls = 0;
    buffer.InsertTextAt(&view, {0, 700}, "}}\n", nullptr, 0, true);
    EXPECT_EQ(buffer.ParseStateOf(699), 70u);
    EXPECT_EQ(parser.calls, 0);
    EXPECT_EQ(buffer.ParseStateOf(1000), 98u);
    EXPECT_EQ(parser.calls, 301);

    parser.calls = 0;
    buffer.UndoStep(&view, nullptr);
    EXPECT_EQ(buffer.ParseStateOf(999), 100u);
    EXPECT_EQ(parser.calls, 300);
    EXPECT_EQ(buffer.ParseStateOf(-1), 0u);

    buffer.StoreParseState(5, 42);
    parser.calls = 0;
    buffer.AttachParser(nullptr);
    // Without a parser every line reports 0, whatever state was stored.
    EXPECT_EQ(buffer.ParseStateOf(999), 0u);
}

}  // namespace
}  // namespace vl
