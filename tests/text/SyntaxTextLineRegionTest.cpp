#include "text/SyntaxTextLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EditTestSupport.h"
#include "text/SyntaxEditContext.h"

namespace vl {
namespace {

// A line kept in a region of a shared block edits within the region, moves out when it grows,
// and never writes past the region into its neighbour's bytes.
TEST(SyntaxTextLineRegion, EditsStayInsideTheRegionOrMoveOut) {
    const struct {
        const char* name;
        std::function<void(CSyntaxTextLine&)> edit;
        const char* text;
        const char* ending;
    } cases[] = {
        {"erase text", [](CSyntaxTextLine& l) { l.EraseText(1, 3); }, "ad", "\r\n"},
        {"cut the tail", [](CSyntaxTextLine& l) { EXPECT_EQ(l.CutTail(3), "d\r\n"); }, "abc", ""},
        {"shorter ending", [](CSyntaxTextLine& l) { l.SetEnding("\n"); }, "abcd", "\n"},
        {"longer ending", [](CSyntaxTextLine& l) { l.SetEnding("\r\n\r\n"); }, "abcd", "\r\n\r\n"},
        {"append", [](CSyntaxTextLine& l) { l.Append("xyz"); }, "abcdxyz", "\r\n"},
        {"assign", [](CSyntaxTextLine& l) { l.Assign("a much longer line\n"); },
         "a much longer line", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string block = "########|neighbour";
        CSyntaxTextLine line("abcd\r\n", block.data());
        EXPECT_EQ(block, std::string("abcd\r\n\0#|neighbour", 18));
        c.edit(line);
        EXPECT_EQ(line.Text(), c.text);
        EXPECT_EQ(line.Ending(), c.ending);
        EXPECT_EQ(block.substr(7), "#|neighbour");
        // A moved line keeps pointing at the same bytes, and the source becomes empty.
        CSyntaxTextLine moved(std::move(line));
        EXPECT_EQ(moved.Text(), c.text);
        EXPECT_EQ(line.FullLength(), 0);
    }
}

// Lines stored one after another share blocks; lines that are edited, dropped, or outgrow their
// region keep every other line intact, and a buffer emptied and filled again starts afresh.
TEST(SyntaxTextLineRegion, BufferLinesSurviveEditsOfTheirNeighbours) {
    CSyntaxEditContext buffer;
    // One line longer than a young block, one longer than any block.
    const std::string longerThanABlock(50000, 'y');
    const std::string longLine(100000, 'x');
    for (int round = 0; round < 2; ++round) {
        buffer.ReleaseAllLines();
        for (int i = 0; i < 3000; ++i) {
            if (i == 3)
                buffer.StoreLine(longerThanABlock + "\n");
            else if (i == 1500)
                buffer.StoreLine(longLine + "\n");
            else
                buffer.StoreLine("line " + std::to_string(i) + "\n");
        }
        buffer.DropLines(10, 5);
        EXPECT_TRUE(buffer.ReplaceLineEnding(20, "\r\n"));
        EXPECT_EQ(buffer.CutTail(30, 1), "\n");
        buffer.ExtendLine(30, " and more text than the region holds\n");
        ASSERT_EQ(buffer.LineCount(), 2995);
        std::string text;
        buffer.LineTextWithEnding(3, &text);
        EXPECT_EQ(text, longerThanABlock + "\n");
        buffer.LineTextWithEnding(9, &text);
        EXPECT_EQ(text, "line 9\n");
        buffer.LineTextWithEnding(10, &text);
        EXPECT_EQ(text, "line 15\n");
        buffer.LineTextWithEnding(20, &text);
        EXPECT_EQ(text, "line 25\r\n");
        buffer.LineTextWithEnding(30, &text);
        EXPECT_EQ(text, "line 35 and more text than the region holds\n");
        buffer.LineTextWithEnding(1495, &text);
        EXPECT_EQ(text, longLine + "\n");
        buffer.LineTextWithEnding(2994, &text);
        EXPECT_EQ(text, "line 2999\n");
    }
}

// Lines inserted or removed move the lines after them as one block: every line keeps its text,
// whether it lies in a block or in storage of its own, and nothing is freed twice.
TEST(SyntaxTextLineRegion, LinesMovedAsABlockKeepTheirText) {
    CSyntaxEditContext buffer;
    std::vector<std::string> model;
    for (int i = 0; i < 40; ++i) {
        model.push_back("line " + std::to_string(i) + "\n");
        buffer.StoreLine(model.back());
    }
    model.push_back("");
    buffer.StoreLine("");
    // Every fourth line outgrows its region.
    for (int i = 0; i < 40; i += 4) {
        buffer.InsertTextAt(nullptr, {4, i}, " grown out of its region", nullptr, 0, true);
        model[static_cast<size_t>(i)].insert(4, " grown out of its region");
    }
    const std::vector<std::string> before = model;
    buffer.InsertTextAt(nullptr, {0, 10}, "a\nb\nc\n", nullptr, 0, true);
    model.insert(model.begin() + 10, {"a\n", "b\n", "c\n"});
    buffer.DeleteRange(nullptr, {0, 20}, {0, 30}, 0, true);
    model.erase(model.begin() + 20, model.begin() + 30);
    EXPECT_EQ(testing::Lines(buffer), model);
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    ASSERT_TRUE(buffer.UndoStep(nullptr, nullptr));
    EXPECT_EQ(testing::Lines(buffer), before);
}

}  // namespace
}  // namespace vl
