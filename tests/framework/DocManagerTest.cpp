/*
 * Tests CDocManagerEx. The manager routes comparison requests and files to edit to the document
 * kinds registered on it, and reuses a document that is already open for an equal request or path.
 * Each test uses a FakeDocumentHost with the kinds RegisterStandInKinds adds, plus a temporary
 * folder. Frames, messages, dialogs, the status bar, wait cursors and recent lists are read back
 * from the host. The tests cover request matching, routing by kind, failures, choosing the text or
 * binary editor, new files, save-name prompts, the settings broadcast and closing.
 */
#include "framework/DocManagerEx.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/FrameworkMessages.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using vltest::FakeDocumentHost;
using vltest::FakeFrame;
using vltest::StandInRequest;

class DocManagerTest : public testing::Test {
protected:
    DocManagerTest() { host.fileWatch = false; }

    // Frame() is cast to FakeFrame so that counters such as activations and shown, and the
    // destroyed hook, can be read.
    FakeFrame& FrameOf(CDocument* document) { return *static_cast<FakeFrame*>(document->Frame()); }
    // Counts the documents currently open in the template of the given kind.
    size_t OpenCount(DocumentKind kind) { return manager.Template(kind)->Documents().size(); }

    FakeDocumentHost host;
    CDocManagerEx manager{host, vltest::DetectByContent};
    const bool registered = (vltest::RegisterStandInKinds(manager, host), true);
    vltest::TempDir folder;
};

TEST_F(DocManagerTest, AnEqualRequestActivatesTheOpenDocument) {
    // The fourth argument is an options value; a case below changes only this value and expects a
    // new document.
    StandInRequest first(CCompareParams::kText, "/d/a.txt", "/d/b.txt", 0x20000);
    CCompareDocument* document = manager.OpenComparison(first);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(FrameOf(document).shown);
    EXPECT_EQ(host.ui.waitCursors, 1);
    // One wait cursor was shown during the open, and a depth of 0 means it was taken down again.
    EXPECT_EQ(host.ui.waitDepth, 0);

    struct Case {
        const char* name;
        StandInRequest request;
        bool same;
    } cases[] = {
        {"SameRequest", StandInRequest(CCompareParams::kText, "/d/a.txt", "/d/b.txt", 0x20000), true},
        {"ReadOnlyDoesNotCount", [] {
             StandInRequest r(CCompareParams::kText, "/d/a.txt", "/d/b.txt", 0x20000);
             r.sides[1].readOnly = 1;
             return r;
         }(), true},
        {"SamePathWrittenOtherwise", StandInRequest(CCompareParams::kText, "/d/./a.txt", "/d/x/../b.txt", 0x20000), true},
        {"OtherOptions", StandInRequest(CCompareParams::kText, "/d/a.txt", "/d/b.txt", 0x1), false},
        {"SidesSwapped", StandInRequest(CCompareParams::kText, "/d/b.txt", "/d/a.txt", 0x20000), false},
        {"OtherKind", StandInRequest(CCompareParams::kBinary, "/d/a.txt", "/d/b.txt", 0x20000), false},
    };
    for (const Case& c : cases) {
        // Activations are read before each request, so only that request's activation is counted.
        const int activations = FrameOf(document).activations;
        CCompareDocument* opened = manager.OpenComparison(c.request);
        ASSERT_NE(opened, nullptr) << c.name;
        EXPECT_EQ(opened == document, c.same) << c.name;
        EXPECT_EQ(FrameOf(document).activations, activations + (c.same ? 1 : 0)) << c.name;
        // A request that differs opened its own document, which is closed so that only the first
        // text comparison remains at the end.
        if (!c.same) opened->Template()->CloseDocument(*opened);
    }
    EXPECT_EQ(OpenCount(DocumentKind::kTextCompare), 1u);
    // The activated document was not loaded again: one load for it and one for each other one.
    EXPECT_EQ(std::count_if(host.bar.begin(), host.bar.end(),
                            [](const std::string& news) { return news.starts_with("loaded"); }),
              4);
}

TEST_F(DocManagerTest, RequestsGoToTheKindOfTheirKind) {
    manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b"));
    manager.OpenComparison(StandInRequest(CCompareParams::kBinary, "/a", "/b"));
    manager.OpenComparison(StandInRequest(CCompareParams::kFolder, "/a", "/b"));
    EXPECT_EQ(OpenCount(DocumentKind::kTextCompare), 1u);
    EXPECT_EQ(OpenCount(DocumentKind::kBinaryCompare), 1u);
    EXPECT_EQ(OpenCount(DocumentKind::kFolderCompare), 1u);
}

TEST_F(DocManagerTest, AnUnregisteredKindSaysSoAndOpensNothing) {
    FakeDocumentHost bare;
    // A manager with no kinds registered, on its own host, so its messages and frame count are
    // kept apart from the fixture's.
    CDocManagerEx empty(bare, vltest::DetectByContent);
    EXPECT_EQ(empty.OpenComparison(StandInRequest(CCompareParams::kFolder, "/a", "/b")), nullptr);
    EXPECT_EQ(empty.NewTextFile(), nullptr);
    // Each refused request gives one message naming its kind, and no frame is made for either.
    ASSERT_EQ(bare.ui.messages.size(), 2u);
    EXPECT_EQ(bare.ui.messages[0].text,
              "Folder comparison documents are not available in this program.");
    EXPECT_EQ(bare.ui.messages[1].text, "Text editor documents are not available in this program.");
    EXPECT_EQ(bare.ui.framesMade, 0);
}

TEST_F(DocManagerTest, FailuresLeaveNothingOpen) {
    // With frame creation failing, both a comparison and an editor open return null with the same
    // message.
    host.ui.failFrames = true;
    EXPECT_EQ(manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b")), nullptr);
    EXPECT_EQ(host.ui.messages.back().text, "Failed to create empty document.");
    EXPECT_EQ(manager.OpenFileForEditing(folder / "x.txt", CDocManagerEx::kText, false), nullptr);
    EXPECT_EQ(host.ui.messages.back().text, "Failed to create empty document.");

    host.ui.failFrames = false;
    host.flags.loadsSucceed = false;
    // The message count is taken first, so the check below shows that a failed load adds no
    // message from the kind.
    const size_t messages = host.ui.messages.size();
    EXPECT_EQ(manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b")), nullptr);
    // The document's own code says why it did not load; the kind adds nothing.
    EXPECT_EQ(host.ui.messages.size(), messages);
    EXPECT_EQ(OpenCount(DocumentKind::kTextCompare), 0u);
    EXPECT_TRUE(host.recentComparisons.empty());
    // A failed load leaves no bar news and no recent entry, and the wait cursor is taken down on
    // this path as well.
    EXPECT_TRUE(host.bar.empty());
    EXPECT_EQ(host.ui.waitDepth, 0);
}

TEST_F(DocManagerTest, AComparisonFilePathIsRecordedAndJoinsTheRecentFiles) {
    CCompareDocument* document =
        manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b"), "/c/list.cmp");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), "/c/list.cmp");
    EXPECT_EQ(host.recentComparisonFiles, (std::vector<std::string>{"/c/list.cmp"}));
}

TEST_F(DocManagerTest, FilesOpenInTheEditorTheirContentOrHintAsks) {
    const std::string text = vltest::WriteFile(folder / "a.txt", "text\n");
    // The binary file holds "x", a NUL byte and "y"; the explicit length keeps the NUL byte.
    const std::string binary = vltest::WriteFile(folder / "b.bin", std::string("x\0y", 3));
    struct Case {
        std::string path;
        int hint;
        DocumentKind kind;
    } cases[] = {
        {text, CDocManagerEx::kAutomatic, DocumentKind::kTextEdit},
        {binary, CDocManagerEx::kAutomatic, DocumentKind::kBinaryEdit},
        {text, CDocManagerEx::kBinary, DocumentKind::kBinaryEdit},
        {binary, CDocManagerEx::kText, DocumentKind::kTextEdit},
        // A missing file is not text.
        {folder / "missing", CDocManagerEx::kAutomatic, DocumentKind::kBinaryEdit},
    };
    // With kAutomatic the kind follows the content. An explicit hint wins over the content either
    // way, and a file that cannot be read goes to the binary editor.
    for (const Case& c : cases) {
        CDocument* document = manager.OpenFileForEditing(c.path, c.hint, false);
        ASSERT_NE(document, nullptr) << c.path;
        EXPECT_EQ(document->Template()->Kind(), c.kind) << c.path;
        // Closing between cases makes each case open a fresh document rather than reuse the last
        // one.
        manager.CloseAllDocuments(false);
    }
}

TEST_F(DocManagerTest, AnOpenFileIsActivatedAndReadOnlyIsSet) {
    const std::string text = vltest::WriteFile(folder / "a.txt", "text\n");
    CDocument* first = manager.OpenTextFile(text, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(static_cast<CEditDocument*>(first)->IsReadOnly());
    EXPECT_EQ(first->GetTitle(), "a.txt");
    // "./a.txt" is the same file, so the open document is activated once and takes the read-only
    // flag instead of a second document opening.
    CDocument* again = manager.OpenFileForEditing(folder / "./a.txt", CDocManagerEx::kAutomatic, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(FrameOf(first).activations, 1);
    EXPECT_TRUE(static_cast<CEditDocument*>(first)->IsReadOnly());
    EXPECT_EQ(OpenCount(DocumentKind::kTextEdit), 1u);
}

TEST_F(DocManagerTest, ATextFileThatTestsBinaryOpensInTheHexEditor) {
    // A single NUL byte is enough for the content check to send a file asked for as text to the
    // binary editor.
    const std::string binary = vltest::WriteFile(folder / "b.bin", std::string("\0", 1));
    CDocument* document = manager.OpenTextFile(binary, false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Template()->Kind(), DocumentKind::kBinaryEdit);
}

TEST_F(DocManagerTest, NewFilesAreUntitledEachInItsOwnDocument) {
    CDocument* first = manager.NewTextFile();
    CDocument* second = manager.NewTextFile();
    CDocument* hex = manager.NewBinaryFile();
    ASSERT_TRUE(first && second && hex);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetTitle(), "Untitled");
    // The modified flag adds " *" to the untitled name, as it does for a comparison side.
    first->SetModifiedFlag(true);
    EXPECT_EQ(first->GetTitle(), "Untitled *");
    EXPECT_EQ(hex->Template()->Kind(), DocumentKind::kBinaryEdit);
}

TEST_F(DocManagerTest, BinaryPairAskedForAsTextAsksFirst) {
    const StandInRequest text(CCompareParams::kText, "/a", "/b");
    const StandInRequest binary(CCompareParams::kBinary, "/a", "/b");
    host.ui.answers = {kAnswerNo};
    // With knownBinary set, the user is asked before anything opens, and answering No opens
    // nothing.
    EXPECT_EQ(manager.OpenComparisonAsText(text, binary, /*knownBinary=*/true), nullptr);
    ASSERT_EQ(host.ui.messages.size(), 1u);
    EXPECT_EQ(host.ui.messages[0].text, "Binary file(s) cannot compare as text.\nCompare as binary?");
    EXPECT_EQ(host.ui.messages[0].buttons, kYesNo);
    host.ui.answers = {kAnswerYes};
    // Answering Yes opens the binary request instead of the text one.
    CCompareDocument* document = manager.OpenComparisonAsText(text, binary, true);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Request()->kind, CCompareParams::kBinary);
    // Without knownBinary the text request opens with no question, so the count stays at the two
    // earlier questions.
    CCompareDocument* plain = manager.OpenComparisonAsText(text, binary, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Request()->kind, CCompareParams::kText);
    EXPECT_EQ(host.ui.messages.size(), 2u);
}

TEST_F(DocManagerTest, FileNameQuestionsGoOnlyToTheEditorKinds) {
    host.ui.saveAnswers = {"/x/one.txt", "/x/two.bin"};
    // A comparison kind gets no dialog and an empty name, so the two queued answers go to the
    // editor kinds in order.
    EXPECT_EQ(manager.DoPromptFileName(*manager.Template(DocumentKind::kTextCompare), ""), "");
    EXPECT_TRUE(host.ui.dialogs.empty());
    EXPECT_EQ(manager.DoPromptFileName(*manager.Template(DocumentKind::kTextEdit), "/x/a.txt"),
              "/x/one.txt");
    // Each editor kind brings its own filter, and the path passed in becomes the dialog's initial
    // path.
    EXPECT_EQ(host.ui.dialogs.back().filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(host.ui.dialogs.back().initialPath, "/x/a.txt");
    EXPECT_EQ(manager.DoPromptFileName(*manager.Template(DocumentKind::kBinaryEdit), ""),
              "/x/two.bin");
    EXPECT_EQ(host.ui.dialogs.back().filter, "All Files (*.*)|*.*||");
}

TEST_F(DocManagerTest, SettingsBroadcastReachesEveryViewOfTheKind) {
    CDocument* first = manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b"));
    CDocument* second = manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/c"));
    CDocument* folderDocument =
        manager.OpenComparison(StandInRequest(CCompareParams::kFolder, "/a", "/b"));
    // The broadcast reaches only the documents of one template: both text comparisons end with
    // kHintSettings, and the folder comparison never receives it.
    manager.Template(DocumentKind::kTextCompare)->BroadcastSettingsChanged();
    for (CDocument* document : {first, second}) {
        auto* view = static_cast<vltest::FakeView*>(document->FirstView());
        ASSERT_FALSE(view->updates.empty());
        EXPECT_EQ(view->updates.back().second, kHintSettings);
    }
    auto* folderView = static_cast<vltest::FakeView*>(folderDocument->FirstView());
    for (const auto& update : folderView->updates) EXPECT_NE(update.second, kHintSettings);
}

TEST_F(DocManagerTest, ClosingDetachesTheViews) {
    CDocument* document = manager.OpenComparison(StandInRequest(CCompareParams::kText, "/a", "/b"));
    bool destroyed = false;
    // The fake frame sets this flag when it is destroyed, and the flag is checked once closing is
    // done.
    FrameOf(document).destroyed = &destroyed;
    EXPECT_EQ(document->Views().size(), 1u);
    // CloseAllDocuments with its default argument returns true once every document is closed, and
    // the document's frame is destroyed along with it.
    EXPECT_TRUE(manager.CloseAllDocuments());
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace vl
