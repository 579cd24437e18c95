// The text comparison document with fake panes and the scripted user-interface services.

#include "textcompare/TextCompareDoc.h"

#include <gtest/gtest.h>

#include "AlignedSides.h"
#include "framework/CommandIds.h"
#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/FakeTextComparePane.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareMessages.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareView.h"
#include "textcompare/TextMerge.h"
#include "textcompare/TextMethods.h"

namespace vl {
namespace {

using vltest::RealText;

using FakePane = vltest::FakeTextComparePane;

// Fixture that registers the text comparison kind on a fake host and opens comparisons through the
// document manager. Two fake panes, 0 for the left side and 1 for the right, serve as the
// document's views.
class TextCompareDocTest : public testing::Test {
protected:
    TextCompareDocTest() {
        host.fileWatch = false;
        RegisterTextCompareKind(manager, host, options);
    }

    // Opens the two texts as files; null when the document did not open.
    CTextCompareDoc* Open(std::string_view left, std::string_view right, uint32_t methods = 0) {
        // The fixed names make every title "left.txt : right.txt". A second Open in the same test
        // overwrites the same files.
        leftPath = vltest::WriteFile(dir / "left.txt", left);
        rightPath = vltest::WriteFile(dir / "right.txt", right);
        return OpenPaths(leftPath, rightPath, methods);
    }

    CTextCompareDoc* OpenPaths(const std::string& left, const std::string& right,
                               uint32_t methods = 0) {
        CTextCompareParams request(methods);
        request.sides[0].path = left;
        request.sides[1].path = right;
        // The manager returns the base document type. The cast holds because only the text
        // comparison kind is registered.
        auto* document = static_cast<CTextCompareDoc*>(manager.OpenComparison(request));
        if (document) {
            // The fake clock lets tests step time with AdvanceClock. The panes are attached only
            // after opening, so caret and scroll checks see the moves made by later calls.
            document->SetClock([this] { return host.ui.Now(); });
            document->AddView(panes[0]);
            document->AddView(panes[1]);
        }
        return document;
    }

    bool Run(CTextCompareDoc& document, int command) {
        // Routes the command through a router that knows only this document, and returns whether
        // Execute handled it.
        return CCommandRouter({&document}).Execute(command);
    }

    vltest::TempDir dir;
    vltest::FakeDocumentHost host;
    CTextCompareOptions options;
    CDocManagerEx manager{host, vltest::DetectByContent};
    FakePane panes[2] = {FakePane(0), FakePane(1)};
    std::string leftPath, rightPath;
};

TEST_F(TextCompareDocTest, OpeningComparesAndTellsTheDifferences) {
    CTextCompareDoc* document = Open("a\nb\nc\nd\ne", "a\nB\nc\nd\nE");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetResult(), kResultDifferent);
    EXPECT_EQ(document->StatusText(), "Diff: 2");
    EXPECT_TRUE(document->IsUpToDate());
    EXPECT_EQ(document->GetTitle(), "left.txt : right.txt");
    EXPECT_EQ(options.recentFiles[0].Entries(), std::vector<std::string>{leftPath});
    document->GoToNextDifference();
    EXPECT_EQ(document->StatusText(), "Diff: 1/2");
    EXPECT_EQ(panes[1].caret, (TextPosition{0, 1}));
}

TEST_F(TextCompareDocTest, TheFirstDifferenceIsShownWhenAskedFor) {
    options.goToFirstDifference = true;
    CTextCompareDoc* document = Open("a\nb\nc", "a\nB\nc");
    ASSERT_NE(document, nullptr);
    document->OnPanesShown();
    EXPECT_EQ(document->CurrentDifference(), 0);
    EXPECT_EQ(panes[0].caret, (TextPosition{0, 1}));
}

TEST_F(TextCompareDocTest, OpeningProblems) {
    // A path that names no file is an empty side.
    CTextCompareDoc* missing = OpenPaths(dir / "none.txt", vltest::WriteFile(dir / "r", "x"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetResult(), kResultDifferent);
    EXPECT_TRUE(host.ui.messages.empty());

    // A file that cannot be read says so and opens nothing.
    EXPECT_EQ(OpenPaths(dir.path().string(), dir / "r"), nullptr);
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text,
              "Cannot open file\n" + dir.path().string() + "\n\nIs a directory");
    EXPECT_EQ(host.ui.messages[0].icon, kIconError);

    // A file holding NUL bytes leaves its side empty and nothing is compared.
    CTextCompareDoc* nul =
        OpenPaths(vltest::WriteFile(dir / "n", std::string("a\0b", 3)), dir / "r");
    ASSERT_NE(nul, nullptr);
    EXPECT_EQ(nul->GetResult(), kResultUnknown);
    EXPECT_EQ(RealText(nul->SideObject(0)), "");
}

// Of 100 lines, only 60 and 80 differ, which gives differences 0 and 1.
TEST_F(TextCompareDocTest, NavigationStopsAtTheEndsAndScrollsTheSectionIntoView) {
    std::string left, right;
    for (int i = 0; i < 100; ++i) {
        left += "line " + std::to_string(i) + "\n";
        right += (i == 60 || i == 80 ? "other " : "line ") + std::to_string(i) + "\n";
    }
    CTextCompareDoc* document = Open(left, right);
    ASSERT_NE(document, nullptr);
    panes[0].caret = {0, 90};
    document->GoToNextDifference();
    EXPECT_EQ(document->CurrentDifference(), -1);  // nothing below the caret
    document->GoToLastDifference();
    EXPECT_EQ(document->CurrentDifference(), 1);
    EXPECT_EQ(panes[0].top, 75);
    document->GoToNextDifference();
    // GoToNextDifference at the last difference stays there, and so does GoToPreviousDifference at
    // the first.
    EXPECT_EQ(document->CurrentDifference(), 1);
    document->GoToFirstDifference();
    document->GoToPreviousDifference();
    EXPECT_EQ(document->CurrentDifference(), 0);
    EXPECT_EQ(panes[1].top, 55);
}

TEST_F(TextCompareDocTest, CopyingADifferenceRecomparesAndKeepsTheSourceAsItWas) {
    // The one difference is "a b" on the left against "1" to "5" on the right.
    CTextCompareDoc* document = Open("x\na\nb\ny", "x\n1\n2\n3\n4\n5\ny");
    ASSERT_NE(document, nullptr);
    document->GoToNextDifference();
    // Copying toward the right replaces the right block with the left one. The two sides then
    // match, no difference remains current, and only the right side and the title's " *" show an
    // edit.
    document->CopyDifference(/*toLeft=*/false, /*thenNext=*/false);
    EXPECT_EQ(RealText(document->SideObject(1)), "x\na\nb\ny");
    EXPECT_EQ(document->GetResult(), kResultIdentical);
    EXPECT_EQ(document->CurrentDifference(), -1);
    EXPECT_FALSE(document->IsSideModified(0));
    EXPECT_TRUE(document->IsSideModified(1));
    EXPECT_EQ(document->GetTitle(), "left.txt : right.txt *");
}

TEST_F(TextCompareDocTest, AnEditedDifferenceIsNotMerged) {
    CTextCompareDoc* document = Open("a\nb\nc", "a\nB\nc");
    ASSERT_NE(document, nullptr);
    // With automatic recomparison off, the inserted "!" leaves the differences as they were
    // computed before the edit.
    document->SetAutoRecompare(false);
    ASSERT_TRUE(document->SideObject(1).InsertTextAt(nullptr, {0, 1}, "!", nullptr, 4, true));
    document->GoToNextDifference();
    // The right block has changed since the comparison, so the copy is refused with the
    // cannot-merge message and the text stays as edited.
    document->CopyDifference(false, false);
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, kCannotMergeMessage);
    EXPECT_EQ(RealText(document->SideObject(1)), "a\n!B\nc");
}

TEST_F(TextCompareDocTest, CopyAllIsOneUndoStep) {
    // The three differences are: "1" only on the left, "2" against "X", and "3" only on the left.
    CTextCompareDoc* document = Open("a\n1\nb\n2\nc\n3\nd", "a\nb\nX\nc\nd");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->DifferenceCount(), 3);
    ASSERT_TRUE(Run(*document, kCommandCopyAllToLeft));
    EXPECT_EQ(document->GetResult(), kResultIdentical);
    // A single undo step on the left brings back all three replaced blocks at once.
    ASSERT_TRUE(document->SideObject(0).UndoStep(nullptr, nullptr));
    EXPECT_EQ(RealText(document->SideObject(0)), "a\n1\nb\n2\nc\n3\nd");
}

TEST_F(TextCompareDocTest, ControlArrowsCopyTheCurrentDifferenceOrThoseInASelection) {
    CTextCompareDoc* document = Open("a\n1\nb\n2\nc\n3\nd", "a\nb\nc\nd");
    ASSERT_NE(document, nullptr);
    // No current difference and no selection: nothing.
    EXPECT_TRUE(document->HandleControlArrow(0, CTextCompareDoc::kArrowRight, false));
    EXPECT_EQ(RealText(document->SideObject(1)), "a\nb\nc\nd");
    // The first two differences lie within the selected rows.
    panes[0].SetSelection({0, 0}, {0, 4});
    // Rows 0 to 4 are selected, which covers the extra "1" and "2" rows. Both are copied, and only
    // the "3" difference is left.
    EXPECT_TRUE(document->HandleControlArrow(0, CTextCompareDoc::kArrowRight, false));
    EXPECT_EQ(RealText(document->SideObject(1)), "a\n1\nb\n2\nc\nd");
    EXPECT_EQ(document->DifferenceCount(), 1);
    // Ctrl+Down makes the last one current; Ctrl+Alt+Right copies it and moves on.
    panes[0].SetSelection({0, 0}, {0, 0});
    document->HandleControlArrow(0, CTextCompareDoc::kArrowDown, false);
    EXPECT_EQ(document->CurrentDifference(), 0);
    document->HandleControlArrow(0, CTextCompareDoc::kArrowRight, true);
    EXPECT_EQ(document->GetResult(), kResultIdentical);
}

TEST_F(TextCompareDocTest, ControlArrowsDoNotMergeBehindAFilterOrIntoAReadOnlySide) {
    CTextCompareDoc* document = Open("a\nb\nc", "a\nB\nc");
    ASSERT_NE(document, nullptr);
    document->GoToFirstDifference();
    document->SetDisplayFilter(2);
    // While a display filter is set, the arrow is handled but nothing is merged. Once the filter
    // is cleared, the left side is made read-only, so a copy from the right pane is refused too.
    EXPECT_TRUE(document->HandleControlArrow(0, CTextCompareDoc::kArrowRight, false));
    document->SetDisplayFilter(0);
    document->GoToFirstDifference();
    document->SetSideReadOnly(0, true);
    EXPECT_TRUE(document->HandleControlArrow(1, CTextCompareDoc::kArrowLeft, false));
    EXPECT_EQ(RealText(document->SideObject(0)), "a\nb\nc");
    EXPECT_EQ(RealText(document->SideObject(1)), "a\nB\nc");
    EXPECT_EQ(document->DifferenceCount(), 1);
}

TEST_F(TextCompareDocTest, InsertingDeletingSelectingAndCopyingABlock) {
    CTextCompareDoc* document = Open("a\nb\nc", "a\nB\nc");
    ASSERT_NE(document, nullptr);
    document->GoToNextDifference();
    ASSERT_TRUE(Run(*document, kCommandInsertToRight));
    // Insert keeps the right block "B" and adds the left block "b" below it, instead of replacing
    // it.
    EXPECT_EQ(RealText(document->SideObject(1)), "a\nB\nb\nc");
    ASSERT_TRUE(document->SideObject(1).UndoStep(nullptr, nullptr));
    // After the undo, the explicit Compare rebuilds the differences before the next navigation.
    document->Compare();
    document->GoToNextDifference();
    ASSERT_TRUE(Run(*document, kCommandCopyDifferentBlock));
    EXPECT_EQ(host.ui.clipboard, "b\n");  // the left pane is the active one
    ASSERT_TRUE(Run(*document, kCommandSelectDifferentBlock));
    EXPECT_EQ(panes[0].selectionStart, (TextPosition{0, 1}));
    // The selection runs from the start of row 1 to the start of row 2, so it covers exactly the
    // one-row block.
    EXPECT_EQ(panes[0].selectionEnd, (TextPosition{0, 2}));
    ASSERT_TRUE(Run(*document, kCommandDeleteDifferentBlock));
    EXPECT_EQ(RealText(document->SideObject(0)), "a\nc");
}

TEST_F(TextCompareDocTest, CopyingASelectionReplacesTheSameRangeAndWaitsForTheRecomparison) {
    CTextCompareDoc* document = Open("one two\n", "one TWO\n");
    ASSERT_NE(document, nullptr);
    // Columns 4 to 7 of row 0 select "two", which replaces the same range, "TWO", on the right.
    panes[0].SetSelection({4, 0}, {7, 0});
    document->CopyDifference(false, false);
    EXPECT_EQ(RealText(document->SideObject(1)), "one two\n");
    // The text is copied at once, but the comparison waits for the next idle moment.
    EXPECT_FALSE(document->IsUpToDate());
    host.ui.RunIdle();
    EXPECT_TRUE(document->IsUpToDate());
    EXPECT_EQ(document->GetResult(), kResultIdentical);
}

TEST_F(TextCompareDocTest, TypingWaitsForASecondOfQuietBeforeComparing) {
    CTextCompareDoc* document = Open("abc\n", "abc\n");
    ASSERT_NE(document, nullptr);
    // The first 5000 ms put the last comparison well in the past before typing starts.
    host.ui.AdvanceClock(5000);
    CTextCompareObject& right = document->SideObject(1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(right.InsertTextAt(nullptr, {i, 0}, "x", nullptr, 4, true));
        // Each edit comes 400 ms after the one before it, so a full second of quiet never passes,
        // and idle time never compares.
        host.ui.AdvanceClock(400);
        host.ui.RunIdle();
        EXPECT_FALSE(document->IsUpToDate()) << i;
    }
    // 400 plus 700 makes 1100 ms since the last edit, which is past the second and lets the
    // comparison run.
    host.ui.AdvanceClock(700);
    host.ui.RunIdle();
    EXPECT_TRUE(document->IsUpToDate());
    EXPECT_EQ(document->GetResult(), kResultDifferent);
    // Undo is compared at the next idle moment.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(right.UndoStep(nullptr, nullptr));
    EXPECT_FALSE(document->IsUpToDate());
    host.ui.RunIdle();
    EXPECT_EQ(document->GetResult(), kResultIdentical);
}

// The kind's refresh broadcast compares again what the sides hold: an unsaved edit stays and is
// compared, the file is not read over it.
TEST_F(TextCompareDocTest, TheRefreshBroadcastComparesTheEditsWithoutRereading) {
    CTextCompareDoc* document = Open("abc\n", "abc\n");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->SideObject(1).InsertTextAt(nullptr, {0, 0}, "x", nullptr, 4, true));
    EXPECT_FALSE(document->IsUpToDate());
    // RefreshAll on the kind's template compares the texts now held by the sides. The inserted "x"
    // stays, and the side stays modified.
    static_cast<CCompareDocTemplate*>(document->Template())->RefreshAll();
    EXPECT_TRUE(document->IsUpToDate());
    EXPECT_EQ(document->GetResult(), kResultDifferent);
    EXPECT_TRUE(document->IsSideModified(1));
}

TEST_F(TextCompareDocTest, ReloadAsksBeforeItDropsEdits) {
    CTextCompareDoc* document = Open("abc\n", "abc\n");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->SideObject(1).InsertTextAt(nullptr, {0, 0}, "x", nullptr, 4, true));
    // No keeps the edit; Yes reads the file again.
    host.ui.answers = {kAnswerNo, kAnswerYes};
    for (const bool reloaded : {false, true}) {
        ASSERT_TRUE(Run(*document, kCommandReload));
        ASSERT_FALSE(host.ui.messages.empty());
        EXPECT_NE(host.ui.messages.back().text.find(rightPath), std::string::npos);
        EXPECT_EQ(RealText(document->SideObject(1)), reloaded ? "abc\n" : "xabc\n");
    }
    EXPECT_EQ(document->GetResult(), kResultIdentical);
    // Without edits nothing is asked.
    host.ui.messages.clear();
    // With no unsaved edits, reload asks nothing.
    ASSERT_TRUE(Run(*document, kCommandReload));
    EXPECT_TRUE(host.ui.messages.empty());
}

TEST_F(TextCompareDocTest, SavingASide) {
    CTextCompareDoc* document = Open("a\r\nb\r\n", "a\r\nc\r\n");
    ASSERT_NE(document, nullptr);
    document->GoToNextDifference();
    // The copy changes only the right side, so saving the left is disabled. The saved right file
    // keeps its CRLF endings.
    document->CopyDifference(false, false);
    EXPECT_FALSE(CCommandRouter({document}).Update(kCommandSaveLeft).enabled);
    ASSERT_TRUE(Run(*document, kCommandSaveRight));
    EXPECT_EQ(vltest::ReadFile(rightPath), "a\r\nb\r\n");
    EXPECT_FALSE(document->IsModified());

    // Save As takes the new path, which joins the side's recent list.
    const std::string other = dir / "other.txt";
    host.ui.saveAnswers.push_back(other);
    ASSERT_TRUE(Run(*document, kCommandSaveLeftAs));
    EXPECT_EQ(document->Request()->sides[0].path, other);
    EXPECT_EQ(vltest::ReadFile(other), "a\r\nb\r\n");
    EXPECT_EQ(options.recentFiles[0].Entries()[0], other);

    // The dialog offers the encodings, showing the side's own; the one chosen is written.
    const std::string wide = dir / "wide.txt";
    host.ui.saveAnswers.push_back(wide);
    // The answer is an index into the offered encodings, and index 0 is "UNI16_LE".
    host.ui.encodingAnswers.push_back(0);  // UTF-16 little-endian
    ASSERT_TRUE(document->SaveSideAs(1));
    const vl::FileDialogRequest& asked = host.ui.dialogs.back();
    ASSERT_FALSE(asked.encodings.empty());
    EXPECT_EQ(asked.encodings[0], "UNI16_LE");
    // The file starts with the byte-order mark FF FE, followed by each character of "a\r\nb\r\n"
    // as two bytes: 2 + 12 = 14 bytes.
    EXPECT_EQ(vltest::ReadFile(wide), std::string("\xFF\xFE"
                                                  "a\0\r\0\n\0b\0\r\0\n\0",
                                                  14));
}

TEST_F(TextCompareDocTest, AFailedSaveSaysWhyAndKeepsTheSideModified) {
    CTextCompareDoc* document = Open("a\n", "b\n");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->SideObject(0).InsertTextAt(nullptr, {0, 0}, "x", nullptr, 4, true));
    const std::string blocked = dir / "blocked";
    // "blocked" is a plain file, so no path beneath it can be created.
    vltest::WriteFile(blocked, "");
    host.ui.saveAnswers.push_back(blocked + "/inside.txt");
    EXPECT_FALSE(document->SaveSideAs(0));
    ASSERT_EQ(host.ui.messages.size(), 1u);
    // rfind from position 0 checks for a prefix: the heading, the path and a blank line, followed
    // by the system's reason.
    EXPECT_EQ(host.ui.messages[0].text.rfind("Cannot save file\n" + blocked + "/inside.txt\n\n", 0),
              0u);
    EXPECT_TRUE(document->IsSideModified(0));
    // A failed Save As keeps the side modified and keeps its old path.
    EXPECT_EQ(document->Request()->sides[0].path, leftPath);
}

TEST_F(TextCompareDocTest, JustDifferentRowsAreShownReadOnly) {
    CTextCompareDoc* document = Open("a\nb\n\nc", "a\nB\nc", kTextIgnoreBlankLines);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Run(*document, kCommandShowDifferent));
    EXPECT_EQ(options.displayFilters, kShowDifferent);
    // Under the filter, the pane shows a separate read-only buffer of 2 rows, and copying into it
    // is disabled.
    EXPECT_EQ(document->DisplayedBuffer(0).LineCount(), 2);
    EXPECT_TRUE(document->DisplayedBuffer(1).ReadOnlyFlag());
    EXPECT_FALSE(CCommandRouter({document}).Update(kCommandCopyToLeft).enabled);
    ASSERT_TRUE(Run(*document, kCommandShowAll));
    // Showing all again makes the pane show the side object itself.
    EXPECT_EQ(&document->DisplayedBuffer(0), &document->SideObject(0));
}

TEST_F(TextCompareDocTest, MethodsAreToggledAndCompared) {
    CTextCompareDoc* document = Open("Abc\n", "abc\n");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetResult(), kResultDifferent);
    ASSERT_TRUE(Run(*document, kCommandIgnoreCase));
    EXPECT_EQ(document->GetResult(), kResultIdentical);
    EXPECT_TRUE(CCommandRouter({document}).Update(kCommandIgnoreCase).checked);
    // Without a pattern the pattern method is not switched on.
    EXPECT_FALSE(document->ToggleMethod(kTextIgnoreRegExp));
    EXPECT_EQ(document->TextRequest().options & kTextIgnoreRegExp, 0u);
}

TEST_F(TextCompareDocTest, AChangedEncodingOnlyChangesHowTheSideIsSaved) {
    CTextCompareDoc* document = Open("a\n", "a\n");
    ASSERT_NE(document, nullptr);
    // A new encoding changes neither the comparison result nor the modified state.
    document->SetSideEncoding(1, {EncodingKind::Uni16Be, -1});
    EXPECT_EQ(document->GetResult(), kResultIdentical);
    EXPECT_FALSE(document->IsModified());
    document->SideObject(1).InsertTextAt(nullptr, {1, 0}, "b", nullptr, 4, true);
    ASSERT_TRUE(Run(*document, kCommandSaveRight));
    // After the "b" is inserted, the save writes the mark FE FF, then "ab\n" in big-endian order:
    // 2 + 6 = 8 bytes.
    EXPECT_EQ(vltest::ReadFile(rightPath), std::string("\xFE\xFF\0a\0b\0\n", 8));
}

TEST_F(TextCompareDocTest, SwappingThePanesExchangesEverything) {
    CTextCompareDoc* document = Open("a\nb\nc", "a\nc");
    ASSERT_NE(document, nullptr);
    // The swap exchanges the paths, the texts, the sections and the title. The left side now holds
    // "a\nc", so its ghost row starts at row 1.
    document->SwapPanes();
    EXPECT_EQ(document->Request()->sides[0].path, rightPath);
    EXPECT_EQ(RealText(document->SideObject(0)), "a\nc");
    EXPECT_EQ(document->Context().Sections().GetAt(0).leftGhostStart, 1);
    EXPECT_EQ(document->GetTitle(), "right.txt : left.txt");
    document->Compare();
    EXPECT_EQ(vltest::DescribeRows(document->SideObject(0), document->SideObject(1)),
              "1 1 . .|- 2 g u|2 3 . .");
}

TEST_F(TextCompareDocTest, InlineDifferencesAreWalkedRowByRow) {
    CTextCompareDoc* document = Open("a b c\nsame\nx y\n", "a B c\nsame\nx Y\n");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Run(*document, kCommandNextInlineDifference));
    // The first jump selects "b" against "B" at column 2 of row 0. Selection ends are exclusive,
    // so the right pane's selection ends at column 3.
    EXPECT_EQ(panes[0].selectionStart, (TextPosition{2, 0}));
    EXPECT_EQ(panes[1].selectionEnd, (TextPosition{3, 0}));
    panes[0].caret = {3, 0};
    // With the caret past the first difference, the next one found is in row 2, because row 1 is
    // the same on both sides.
    ASSERT_TRUE(Run(*document, kCommandNextInlineDifference));
    EXPECT_EQ(panes[0].selectionStart, (TextPosition{2, 2}));
    panes[0].caret = {3, 2};
    ASSERT_TRUE(Run(*document, kCommandNextInlineDifference));
    // Past the last inline difference, the user is told that none was found.
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, "Next difference not found!");
}

}  // namespace
}  // namespace vl
