/*
 * Tests compare documents opened through CDocManagerEx, using the kinds that RegisterStandInKinds
 * puts on a FakeDocumentHost. The host records titles, status-bar news, messages, dialogs, the
 * clipboard and the recent lists. Each test opens a comparison from a text request, then drives
 * either the document or its template. It then reads the outcome back from the host and the
 * document's frame and view. The tests cover titles with modified marks, save questions on close,
 * saving the comparison to a file, the command line, copying paths, and the command-line dialog.
 */
#include "framework/CompareDocument.h"

#include <gtest/gtest.h>

#include "framework/CommandIds.h"
#include "framework/CommandLineDialog.h"
#include "framework/DocManagerEx.h"
#include "framework/FrameworkMessages.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using vltest::FakeDocumentHost;
using vltest::StandInCompareDoc;

// Builds a text-kind request for the two side paths; the request carries no options argument.
vltest::StandInRequest TextRequest(const std::string& left, const std::string& right) {
    return vltest::StandInRequest(CCompareParams::kText, left, right);
}

class CompareDocumentTest : public testing::Test {
protected:
    // Clears the host's fileWatch flag in the constructor, so it is already false when any test
    // opens a document.
    CompareDocumentTest() { host.fileWatch = false; }

    StandInCompareDoc& Open(const CCompareParams& request) {
        // OpenComparison returns the base document type, and the cast depends on the kinds
        // RegisterStandInKinds registered; a null result fails the expectation and is then
        // dereferenced.
        auto* document = static_cast<StandInCompareDoc*>(manager.OpenComparison(request));
        EXPECT_NE(document, nullptr);
        return *document;
    }

    FakeDocumentHost host;
    CDocManagerEx manager{host, vltest::DetectByContent};
    // Members initialise in declaration order, so host and manager exist before registration runs;
    // the comma expression lets a void call run as a member initialiser.
    const bool registered = (vltest::RegisterStandInKinds(manager, host), true);
};

TEST_F(CompareDocumentTest, TitleNamesBothSidesAndMarksEachModifiedSide) {
    struct Case {
        const char* left;
        const char* right;
        bool longTitle;
        bool leftModified;
        bool rightModified;
        const char* title;
    } cases[] = {
        {"/d/a.txt", "/e/b.txt", false, false, false, "a.txt : b.txt"},
        {"/d/a.txt", "/e/b.txt", true, false, false, "/d/a.txt : /e/b.txt"},
        {"/d/a.txt", "/e/b.txt", false, true, false, "a.txt * : b.txt"},
        {"/d/a.txt", "/e/b.txt", false, false, true, "a.txt : b.txt *"},
        {"/d/a.txt", "/e/b.txt", true, true, true, "/d/a.txt * : /e/b.txt *"},
        {"", "/e/b.txt", false, false, false, "Untitled : b.txt"},
        {"", "", true, true, false, "Untitled * : Untitled"},
        {"/d/dir/", "/e/dir", false, false, false, "dir : dir"},
    };
    // In short titles each side shows only its last path part: "/d/dir/" with a trailing slash
    // still gives "dir", an empty path reads "Untitled", and a modified side gets " *" after its
    // own name only.
    for (const Case& c : cases) {
        host.longTitle = c.longTitle;
        StandInCompareDoc& document = Open(TextRequest(c.left, c.right));
        document.SetSideModified(0, c.leftModified);
        document.SetSideModified(1, c.rightModified);
        EXPECT_EQ(document.GetTitle(), c.title) << c.left << " " << c.right;
        // The title is also read from the document's frame, which shows that it reaches the frame
        // and not only GetTitle.
        EXPECT_EQ(static_cast<vltest::FakeFrame*>(document.Frame())->title, c.title);
        // Every case closes all documents without asking, so the next case opens a fresh document
        // instead of matching the one left open.
        manager.CloseAllDocuments(/*ask=*/false);
    }
}

TEST_F(CompareDocumentTest, LongTitleChangeRetitlesOpenDocuments) {
    StandInCompareDoc& document = Open(TextRequest("/d/a.txt", "/e/b.txt"));
    host.longTitle = true;
    // The manager must be told of the change for open documents to be retitled; the view's last
    // update then carries kHintTitle.
    manager.OnLongTitleChanged();
    EXPECT_EQ(document.GetTitle(), "/d/a.txt : /e/b.txt");
    auto* view = static_cast<vltest::FakeView*>(document.FirstView());
    ASSERT_FALSE(view->updates.empty());
    EXPECT_EQ(view->updates.back().second, kHintTitle);
}

TEST_F(CompareDocumentTest, CloseAsksForEachModifiedSide) {
    struct Case {
        const char* name;
        std::vector<MessageAnswer> answers;
        bool closes;
        std::vector<int> saved;
        size_t questions;
    } cases[] = {
        {"YesSavesBoth", {kAnswerYes, kAnswerYes}, true, {0, 1}, 2},
        {"NoClosesWithoutSaving", {kAnswerNo, kAnswerNo}, true, {}, 2},
        {"CancelOnTheLeftKeepsItOpenAndAsksNoMore", {kAnswerCancel}, false, {}, 1},
        {"CancelOnTheRightKeepsTheLeftSaved", {kAnswerYes, kAnswerCancel}, false, {0}, 2},
    };
    vltest::TempDir folder;
    // Both sides are marked modified before close. The answers are queued in question order, left
    // first, so a case with one answer expects exactly one question.
    for (const Case& c : cases) {
        StandInCompareDoc& document =
            Open(TextRequest(folder / "left.txt", folder / "right.txt"));
        document.SetSideModified(0, true);
        document.SetSideModified(1, true);
        host.ui.messages.clear();
        host.ui.answers.assign(c.answers.begin(), c.answers.end());
        CCommonDocTemplate* kind = document.Template();
        // CloseDocument returns whether the document closed; with Yes then Cancel, the left side
        // is saved but the document stays open.
        EXPECT_EQ(kind->CloseDocument(document), c.closes) << c.name;
        ASSERT_EQ(host.ui.messages.size(), c.questions) << c.name;
        EXPECT_EQ(host.ui.messages[0].text, "Save changes to left.txt?");
        EXPECT_EQ(host.ui.messages[0].buttons, kYesNoCancel);
        if (c.questions > 1) {
            EXPECT_EQ(host.ui.messages[1].text, "Save changes to right.txt?");
        }
        // A document that a Cancel kept open is closed here without asking, so the check below
        // holds for every case and the next case starts empty.
        if (!c.closes) {
            EXPECT_EQ(document.savedSides, c.saved) << c.name;
            manager.CloseAllDocuments(/*ask=*/false);
        }
        EXPECT_TRUE(kind->Documents().empty());
    }
}

TEST_F(CompareDocumentTest, AnnouncesItselfToTheBarAndJoinsTheRecentComparisonsOnClose) {
    StandInCompareDoc& document = Open(TextRequest("/d/a.txt", "/e/b.txt"));
    document.SetResult(4);
    // Setting the same result twice adds one "result 4" line, so the bar holds three entries:
    // load, result and close.
    document.SetResult(4);  // no change, no news
    document.Template()->CloseDocument(document);
    EXPECT_EQ(host.bar, (std::vector<std::string>{"loaded a.txt : b.txt", "result 4",
                                                  "closed a.txt : b.txt"}));
    ASSERT_EQ(host.recentComparisons.size(), 1u);
    // Closing also added the request to the recent comparisons, and side 1 is the right-hand path.
    EXPECT_EQ(host.recentComparisons[0]->sides[1].path, "/e/b.txt");
}

TEST_F(CompareDocumentTest, SaveComparisonRecordsTheFileOnlyWhenItWasWritten) {
    StandInCompareDoc& document = Open(TextRequest("/d/a.txt", "/e/b.txt"));
    // An empty save answer stands for a cancelled dialog: nothing is written, but the dialog was
    // shown with the comparison-file filter.
    host.ui.saveAnswers = {""};  // cancelled
    EXPECT_FALSE(document.SaveComparison());
    EXPECT_TRUE(host.writtenComparisonFiles.empty());
    EXPECT_EQ(host.ui.dialogs.at(0).filter, "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||");
    EXPECT_EQ(host.ui.dialogs.at(0).defaultExtension, "cmp");

    // With writes failing, the message names the chosen path, and neither the document's path name
    // nor the recent comparison files change.
    host.writesSucceed = false;
    host.ui.saveAnswers = {"/x/failed.cmp"};
    EXPECT_FALSE(document.SaveComparison());
    EXPECT_EQ(host.ui.messages.back().text, "Cannot create file \"/x/failed.cmp\".");
    EXPECT_EQ(document.GetPathName(), "");
    EXPECT_TRUE(host.recentComparisonFiles.empty());

    host.writesSucceed = true;
    host.ui.saveAnswers = {"/x/saved.cmp"};
    // Only a written file sets the path name and joins the recent comparison files.
    EXPECT_TRUE(document.SaveComparison());
    EXPECT_EQ(document.GetPathName(), "/x/saved.cmp");
    EXPECT_EQ(host.recentComparisonFiles, (std::vector<std::string>{"/x/saved.cmp"}));
    // The title stays the request's.
    EXPECT_EQ(document.GetTitle(), "a.txt : b.txt");
}

TEST_F(CompareDocumentTest, CommandLineOfTheRequestAndCopyPaths) {
    StandInCompareDoc& document = Open(TextRequest("/d/a.txt", "/e/b.txt"));
    // The exact command line is compared, with the program and each side quoted in single quotes.
    EXPECT_EQ(document.CommandLine(/*fullPath=*/true, /*abbreviated=*/true),
              "'/opt/varnaloft/varnaloft' -c '/d/a.txt' '/e/b.txt' /t:1");
    // RunCommand returns true when the document handles the id; the clipboard gets the left and
    // right paths joined by a newline.
    EXPECT_TRUE(document.RunCommand(kCommandCopyPaths));
    EXPECT_EQ(host.ui.clipboard, "/d/a.txt\n/e/b.txt");
    // The kind's broadcast reaches every open comparison; the last one's paths stay.
    Open(TextRequest("/f/c.txt", "/g/d.txt"));
    // Two comparisons are open at this point. The clipboard ending with the second one's paths
    // shows that the broadcast wrote once for each document, with the later write winning.
    static_cast<CCompareDocTemplate*>(document.Template())->CopyAllPaths();
    EXPECT_EQ(host.ui.clipboard, "/f/c.txt\n/g/d.txt");
}

// The "Command Line" dialog: the text follows both boxes, Copy and Save carry it, and a script
// that cannot be created is said with the chosen path.
TEST_F(CompareDocumentTest, CommandLineDialogRebuildsCopiesAndSaves) {
    StandInCompareDoc& document = Open(TextRequest("/d/a.txt", "/e/b.txt"));
    // The dialog starts with FullPath off and Abbreviated on, and its Text matches CommandLine for
    // the current state of the two boxes.
    CCommandLineDlg dialog(document);
    EXPECT_FALSE(dialog.FullPath());
    EXPECT_TRUE(dialog.Abbreviated());
    EXPECT_EQ(dialog.Text(), document.CommandLine(false, true));
    dialog.SetFullPath(true);
    dialog.SetAbbreviated(false);
    EXPECT_EQ(dialog.Text(), document.CommandLine(true, false));
    dialog.Copy();
    EXPECT_EQ(host.ui.clipboard, dialog.Text());

    vltest::TempDir dir;
    // Each Save call takes one answer: a file path, the folder's own path, and an empty answer for
    // a cancel.
    host.ui.saveAnswers = {dir / "open.sh", dir.path().string(), ""};
    EXPECT_TRUE(dialog.Save());
    // A saved script is a shell header line, the dialog's text and a final newline.
    EXPECT_EQ(vltest::ReadFile(dir / "open.sh"), "#!/bin/sh\n" + dialog.Text() + "\n");
    EXPECT_EQ(host.ui.dialogs.back().filter, "Shell Scripts (*.sh)|*.sh|All Files (*.*)|*.*||");
    EXPECT_FALSE(dialog.Save());  // a folder
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, "Cannot create file \"" + dir.path().string() + "\".");
    EXPECT_FALSE(dialog.Save());  // cancelled
    // A cancelled save adds no message, so only the folder's failure was reported.
    EXPECT_EQ(host.ui.messages.size(), 1u);
}

}  // namespace
}  // namespace vl
