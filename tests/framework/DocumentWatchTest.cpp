/*
 * Tests how CDocManagerEx watches the files of open documents and asks whether to reload them when
 * they change on disk. Each test runs in a temporary folder whose files start with write time
 * 1000, opens documents through the manager and the FakeDocumentHost, then moves a write time
 * forward. It pumps the fake user interface until the expected questions have been asked. The
 * fixture's members are built in declaration order: the folder and both files first, then the
 * host, then the manager, and registration last. Questions take their answers from
 * host.ui.answers, and each document counts its own reloads.
 */
#include "framework/DocumentWatcher.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "framework/DocManagerEx.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using vltest::FakeDocumentHost;
using vltest::StandInCompareDoc;
using vltest::StandInEditDoc;
using vltest::StandInRequest;

// Only the modification time changes: UTIME_OMIT keeps the access time, and the second timespec
// sets the write time to whole seconds. ASSERT_EQ in a void helper returns only from the helper,
// so the calling test is marked failed but keeps running.
void SetWriteTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class DocumentWatchTest : public testing::Test {
protected:
    // The common start time of 1000 makes the later times of 2000 or 3000 a change the watcher can
    // see.
    std::string MakeFile(const std::string& name) {
        const std::string path = vltest::WriteFile(folder / name, "content\n");
        SetWriteTime(path, 1000);
        return path;
    }
    // The cast assumes the manager built a StandInCompareDoc for a kText request. A null result
    // stays null, and every test checks for that.
    StandInCompareDoc* OpenPair() {
        return static_cast<StandInCompareDoc*>(
            manager.OpenComparison(StandInRequest(CCompareParams::kText, left, right)));
    }
    // Pumps until the questions asked reach the count; false after the time-out.
    bool WaitForQuestions(size_t count) {
        return host.ui.PumpUntil([&] { return host.ui.messages.size() >= count; });
    }

    vltest::TempDir folder;
    std::string left = MakeFile("left.txt");
    std::string right = MakeFile("right.txt");
    FakeDocumentHost host;
    // The manager keeps a reference to host, so host is declared above it.
    CDocManagerEx manager{host, vltest::DetectByContent};
    // The comma expression runs the registration while the fixture is constructed and stores true.
    // Being declared last, it runs only once the manager exists.
    const bool registered = (vltest::RegisterStandInKinds(manager, host), true);
};

TEST_F(DocumentWatchTest, EachSideHasItsOwnWatchAndAChangeAsksToReload) {
    StandInCompareDoc* document = OpenPair();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->WatchId(0), 0u);
    EXPECT_NE(document->WatchId(1), 0u);
    // Each side has its own watch, and both identifiers are nonzero.
    EXPECT_NE(document->WatchId(0), document->WatchId(1));

    // Answers are used in order. The first question is about right and gets No, so nothing
    // reloads. The second is about left and gets Yes, which makes reloads 1.
    host.ui.answers = {kAnswerNo, kAnswerYes};
    SetWriteTime(right, 2000);
    ASSERT_TRUE(WaitForQuestions(1));
    EXPECT_EQ(host.ui.messages[0].text, right + " is changed, reload it?");
    EXPECT_EQ(host.ui.messages[0].buttons, kYesNo);
    EXPECT_EQ(document->reloads, 0);
    SetWriteTime(left, 2000);
    ASSERT_TRUE(WaitForQuestions(2));
    EXPECT_EQ(host.ui.messages[1].text, left + " is changed, reload it?");
    EXPECT_EQ(document->reloads, 1);
}

TEST_F(DocumentWatchTest, TheDocumentsOwnSaveIsNotReported) {
    StandInCompareDoc* document = OpenPair();
    ASSERT_NE(document, nullptr);
    // The identifier from before the save is kept so the test can show that the save set up a new
    // watch.
    const uint32_t before = document->WatchId(1);
    document->sideContent[1] = "saved by us\n";
    document->SetSideModified(1, true);
    ASSERT_TRUE(document->DoSave());
    EXPECT_EQ(vltest::ReadFile(right), "saved by us\n");
    // Watched again under a new identifier after the write.
    EXPECT_NE(document->WatchId(1), 0u);
    EXPECT_NE(document->WatchId(1), before);

    // Another writer's change on the other side comes through alone: the save before it
    // reported nothing.
    SetWriteTime(left, 3000);
    ASSERT_TRUE(WaitForQuestions(1));
    // One more pump lets any late notice about right arrive before the count of questions is
    // checked.
    host.ui.Pump();
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, left + " is changed, reload it?");
}

// With fileWatch false nothing is watched and the watcher thread does not run. OnFileWatchChanged
// reads the option again and applies it to documents that are already open, in both directions.
TEST_F(DocumentWatchTest, FollowsTheFileWatchOption) {
    host.fileWatch = false;
    StandInCompareDoc* document = OpenPair();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->WatchId(0), 0u);
    EXPECT_FALSE(host.fileWatcher.ThreadRunning());

    host.fileWatch = true;
    manager.OnFileWatchChanged();
    EXPECT_NE(document->WatchId(0), 0u);
    EXPECT_NE(document->WatchId(1), 0u);
    host.fileWatch = false;
    manager.OnFileWatchChanged();
    EXPECT_EQ(document->WatchId(0), 0u);
    EXPECT_FALSE(host.fileWatcher.ThreadRunning());
}

// Opening still succeeds when one side's file does not exist; only that side gets identifier 0.
TEST_F(DocumentWatchTest, AMissingSideIsNotWatched) {
    right = folder / "missing.txt";
    StandInCompareDoc* document = OpenPair();
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->WatchId(0), 0u);
    EXPECT_EQ(document->WatchId(1), 0u);
}

// A notice posted before the document closes must not ask anything afterwards. Closing the only
// watching document also stops the watcher thread.
TEST_F(DocumentWatchTest, ANotificationForAClosedDocumentIsDropped) {
    StandInCompareDoc* document = OpenPair();
    ASSERT_NE(document, nullptr);
    SetWriteTime(left, 2000);
    // Wait until the watcher has posted its news, then close before it is delivered.
    ASSERT_TRUE(host.ui.WaitForPost());
    document->Template()->CloseDocument(*document);
    EXPECT_FALSE(host.fileWatcher.ThreadRunning());
    host.ui.Pump();
    EXPECT_TRUE(host.ui.messages.empty());
}

// Both documents lie in one folder, so the watcher counts one folder. Closing the first must leave
// the second's files watched.
TEST_F(DocumentWatchTest, ClosingOneOfTwoDocumentsInAFolderKeepsTheOtherWatched) {
    StandInCompareDoc* first = OpenPair();
    const std::string third = MakeFile("third.txt");
    auto* second = static_cast<StandInCompareDoc*>(
        manager.OpenComparison(StandInRequest(CCompareParams::kText, third, right)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(host.fileWatcher.FolderCount(), 1u);
    first->Template()->CloseDocument(*first);
    SetWriteTime(third, 2000);
    ASSERT_TRUE(WaitForQuestions(1));
    EXPECT_EQ(host.ui.messages[0].text, third + " is changed, reload it?");
}

// Save As moves the watch from the old path to the new one. Since host.ui.answers is empty here,
// the question gets the first button, Yes, which gives the single reload.
TEST_F(DocumentWatchTest, AnEditorsWatchMovesWithSaveAs) {
    auto* document = static_cast<StandInEditDoc*>(manager.OpenTextFile(left, false));
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->WatchId(), 0u);
    const std::string other = folder / "other.txt";
    host.ui.saveAnswers = {other};
    document->content = "new\n";
    ASSERT_TRUE(document->DoSaveAs());
    EXPECT_EQ(document->GetPathName(), other);
    EXPECT_EQ(document->GetTitle(), "other.txt");
    EXPECT_EQ(vltest::ReadFile(other), "new\n");

    SetWriteTime(left, 2000);  // no longer watched
    SetWriteTime(other, 2000);
    ASSERT_TRUE(WaitForQuestions(1));
    host.ui.Pump();
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, other + " is changed, reload it?");
    EXPECT_EQ(document->reloads, 1);
}

}  // namespace
}  // namespace vl
