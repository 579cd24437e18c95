/*
 * Tests how the application's document layer opens plain paths, comparison files and recent
 * entries, and how closing comparisons feeds the recent lists, the comparisons bar and the start
 * page. Each test builds a fresh application over settings in a temporary folder. It supplies
 * comparison-file callbacks that report success, a fake user interface that answers dialogs from
 * queued lists and records messages, and document kinds registered by test support that obey the
 * fixture's flags. The tests then drive CAppDocuments and read back the open documents, the recent
 * lists and what the fake interface recorded.
 */
#include "app/AppDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/ComparisonFile.h"
#include "app/StartPageDoc.h"
#include "app/VarnaloftApp.h"
#include "framework/CommandIds.h"
#include "framework/CompareDocument.h"
#include "text/CompareResult.h"
#include "platform/FileWatcher.h"
#include "support/FakeDocuments.h"
#include "support/TestFiles.h"
#include "textcompare/TextCompareParams.h"

namespace vl {
namespace {

// The application with stand-in documents of every kind and the fake user interface.
class AppDocumentsTest : public testing::Test {
protected:
    // The setting is written while the fixture still owns the store; after the move the
    // application is its only owner.
    AppDocumentsTest() {
        auto store = std::make_unique<CSettingsStore>(folder / "config");
        store->WriteProfileInt("Settings", "StartPage", 0);
        app = std::make_unique<CVarnaloftApp>(std::move(store));
        // Both callbacks ignore the path and report success; the reader leaves the request list it
        // is given untouched.
        app->SetComparisonFileIO(
            [](const std::string&, CRecentComparisonList::Requests&) { return true; },
            [](const std::string&, const CRecentComparisonList::Requests&, size_t) { return true; });
        // The lambda captures this, so the registered kinds read the fixture's flags at call time,
        // and tests can change them later, as RecentEntriesThatOpenNothingLeaveTheirLists does
        // with loadsSucceed.
        documents = std::make_unique<CAppDocuments>(
            *app, ui, watcher, [this](CDocManagerEx& manager, CDocumentHost& host) {
                vltest::RegisterStandInKinds(manager, host, flags);
            });
        EXPECT_TRUE(app->StartUp({"varnaloft"}, documents.get()));
        app->GeneralOptions().watchFiles = false;
    }
    // The documents are released while the application they were built on is still running. Plain
    // member destruction would skip ShutDown and would destroy app only after documents in any
    // case.
    ~AppDocumentsTest() override {
        documents.reset();
        app->ShutDown();
    }

    // Only the two paths are set; every other field of the request keeps its default.
    CTextCompareParams Request(const std::string& left, const std::string& right) {
        CTextCompareParams request;
        request.sides[0].path = left;
        request.sides[1].path = right;
        return request;
    }
    // A comparison file holding the requests.
    std::string ComparisonFile(const std::string& name, std::vector<CTextCompareParams> requests) {
        CComparisonFile::Requests list;
        // Clone gives the file its own copy of each request.
        for (const auto& request : requests) list.push_back(request.Clone());
        const std::string path = folder / name;
        EXPECT_TRUE(CComparisonFile().Write(path, list));
        return path;
    }
    size_t OpenComparisons() {
        return documents->Manager().Template(DocumentKind::kTextCompare)->Documents().size();
    }

    // The folder is declared before a and b, so it exists when their initialisers write into it,
    // and it is destroyed after them.
    vltest::TempDir folder;
    std::string a = vltest::WriteFile(folder / "a.txt", "a\n");
    std::string b = vltest::WriteFile(folder / "b.txt", "b\n");
    vltest::FakeUIServices ui;
    CFileWatcher watcher;
    vltest::StandInFlags flags;
    std::unique_ptr<CVarnaloftApp> app;
    std::unique_ptr<CAppDocuments> documents;
};

TEST_F(AppDocumentsTest, AComparisonFileWithTwoRequestsOpensTwoDocumentsThatDoNotRecordIt) {
    const std::string path =
        ComparisonFile("two.cmp", {Request(a, b), Request(b, a)});
    // With two requests, OpenPathDocument returns the last document it opened; neither document
    // carries the file's path, and only the file joins the recent comparison files.
    CDocument* last = documents->OpenPathDocument(path);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(OpenComparisons(), 2u);
    for (CDocument* document :
         documents->Manager().Template(DocumentKind::kTextCompare)->Documents())
        EXPECT_EQ(document->GetPathName(), "");
    EXPECT_EQ(app->RecentComparisonFiles().Entries(), std::vector<std::string>{path});
}

TEST_F(AppDocumentsTest, AComparisonFileWithOneRequestIsTheDocumentsPathInAnyCase) {
    // The upper-case ".CMP" extension is still read as a comparison file, and a single request
    // lets the document take the file's path.
    const std::string path = ComparisonFile("one.CMP", {Request(a, b)});
    CDocument* document = documents->OpenPathDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(static_cast<CCompareDocument*>(document)->Request()->sides[1].path, b);
}

TEST_F(AppDocumentsTest, AnyOtherPathOpensInAnEditorAndJoinsTheRecentFiles) {
    CDocument* document = documents->OpenPathDocument(a);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Template()->Kind(), DocumentKind::kTextEdit);
    EXPECT_EQ(app->RecentFiles().Entries(), std::vector<std::string>{a});
    // A ".cmp" file that is no comparison file opens in an editor too.
    const std::string broken = vltest::WriteFile(folder / "broken.cmp", "not xml");
    // Content that cannot be read as a comparison file falls back to the editor despite the ".cmp"
    // extension, and no comparison opens.
    ASSERT_NE(documents->OpenPathDocument(broken), nullptr);
    EXPECT_EQ(OpenComparisons(), 0u);
}

TEST_F(AppDocumentsTest, RecentEntriesThatOpenNothingLeaveTheirLists) {
    const std::string good = ComparisonFile("good.cmp", {Request(a, b)});
    const std::string gone = ComparisonFile("gone.cmp", {Request(a, b)});
    app->RecentComparisonFiles().Add(good);
    app->RecentComparisonFiles().Add(gone);
    ASSERT_EQ(std::remove(gone.c_str()), 0);
    // The list keeps its latest Add at index 0, so this opens gone.cmp, whose file was just
    // removed; only that entry leaves the list.
    documents->OpenRecentComparisonFile(0);  // gone.cmp, most recent
    EXPECT_EQ(app->RecentComparisonFiles().Entries(), std::vector<std::string>{good});

    app->RecentFiles().Add(a);
    // With loads failing, reopening a.txt opens nothing and so drops it from the recent files.
    flags.loadsSucceed = false;
    documents->OpenRecentFile(0);
    EXPECT_TRUE(app->RecentFiles().Empty());
}

TEST_F(AppDocumentsTest, AClosedComparisonJoinsTheRecentComparisonsUnlessASideIsGone) {
    CCompareDocument* kept = documents->Manager().OpenComparison(Request(a, b));
    CCompareDocument* vanished = documents->Manager().OpenComparison(Request(b, a));
    ASSERT_TRUE(kept && vanished);
    // Removing a.txt before closing the (b, a) comparison leaves it out of the recent comparisons.
    // Rewriting a.txt below lets the (a, b) comparison join them when it closes.
    ASSERT_EQ(std::remove(a.c_str()), 0);
    vanished->Template()->CloseDocument(*vanished);
    ASSERT_NE(app->RecentComparisons(), nullptr);
    EXPECT_TRUE(app->RecentComparisons()->Entries().empty());

    vltest::WriteFile(a, "back\n");
    kept->Template()->CloseDocument(*kept);
    ASSERT_EQ(app->RecentComparisons()->Entries().size(), 1u);
    EXPECT_EQ(app->RecentComparisons()->Entries()[0]->sides[0].path, a);
}

TEST_F(AppDocumentsTest, OpenComparisonAsksForComparisonFilesAndOpensEach) {
    const std::string first = ComparisonFile("first.cmp", {Request(a, b)});
    const std::string second = ComparisonFile("second.cmp", {Request(b, a)});
    // One dialog answer holds both paths, so both files open from a single multi-select dialog.
    ui.openAnswers = {{first, second}};
    documents->OpenComparisonFiles();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // The filter is written as pairs of label and pattern separated by "|", ending in "||".
    EXPECT_EQ(ui.dialogs[0].filter, "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||");
    EXPECT_TRUE(ui.dialogs[0].allowMultiple);
    EXPECT_EQ(OpenComparisons(), 2u);
}

TEST_F(AppDocumentsTest, SaveComparisonWritesAComparisonFileThatReadsBack) {
    CCompareDocument* document = documents->Manager().OpenComparison(Request(a, b));
    ASSERT_NE(document, nullptr);
    const std::string path = folder / "saved.cmp";
    ui.saveAnswers = {path};
    ASSERT_TRUE(document->SaveComparison());
    CComparisonFile::Requests back;
    ASSERT_TRUE(CComparisonFile().Read(path, back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->IsSameRequest(*document->Request()));
    EXPECT_EQ(app->RecentComparisonFiles().Entries(), std::vector<std::string>{path});
}

// The comparisons bar lists the loaded comparisons in their order; "Save Comparison List" is
// enabled while it lists one and writes them in that order.
TEST_F(AppDocumentsTest, TheComparisonsBarAndSaveComparisonList) {
    // The observer records every change in order, so heard[1] is the second comparison's kAdded.
    std::vector<std::pair<CCompareDocument*, CAppDocuments::ComparisonChange>> heard;
    documents->SetComparisonsObserver(
        [&](CCompareDocument& document, CAppDocuments::ComparisonChange change) {
            heard.emplace_back(&document, change);
        });
    CCommandRouter router{documents.get()};
    // With no comparison open the command is disabled.
    EXPECT_FALSE(router.Update(kCommandSaveComparisonList).enabled);

    CCompareDocument* first = documents->Manager().OpenComparison(Request(a, b));
    CCompareDocument* second = documents->Manager().OpenComparison(Request(b, a));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(documents->Comparisons(), (std::vector<CCompareDocument*>{first, second}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], std::pair(second, CAppDocuments::ComparisonChange::kAdded));
    first->SetResult(kResultDifferent);
    EXPECT_EQ(heard.back(), std::pair(first, CAppDocuments::ComparisonChange::kResultChanged));

    const std::string path = folder / "list.cmp";
    // Two answers are queued: the first serves the command executed below. The second, in a folder
    // that does not exist, serves the direct SaveComparisonList call, which must fail.
    ui.saveAnswers = {path, folder / "missing/x.cmp"};
    EXPECT_TRUE(router.Update(kCommandSaveComparisonList).enabled);
    EXPECT_TRUE(router.Execute(kCommandSaveComparisonList));
    CComparisonFile::Requests back;
    ASSERT_TRUE(CComparisonFile().Read(path, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0]->IsSameRequest(*first->Request()));
    EXPECT_TRUE(back[1]->IsSameRequest(*second->Request()));
    EXPECT_EQ(app->RecentComparisonFiles().Entries(), std::vector<std::string>{path});
    // A file that cannot be written is said, and joins nothing.
    EXPECT_FALSE(documents->SaveComparisonList());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with("Cannot create file")) << ui.messages[0].text;
    // The failed save leaves the recent comparison files at the single entry from the first save.
    EXPECT_EQ(app->RecentComparisonFiles().Size(), 1u);

    first->Template()->CloseDocument(*first);
    EXPECT_EQ(documents->Comparisons(), std::vector<CCompareDocument*>{second});
    EXPECT_EQ(heard.back(), std::pair(first, CAppDocuments::ComparisonChange::kRemoved));
}

// "&Start Page" opens the page once and activates it afterwards; it lists the recent
// comparisons, shows them again when one joins, and reopens an entry.
TEST_F(AppDocumentsTest, TheStartPageListsAndReopensTheRecentComparisons) {
    CStartPageDoc* page = documents->OpenStartPageDocument();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitle(), "Start Page");
    // With the page already open, the command activates it instead of opening a second one, as the
    // count of 1 shows.
    EXPECT_TRUE(CCommandRouter{documents.get()}.Execute(kCommandStartPage));
    EXPECT_EQ(documents->Manager().Template(DocumentKind::kStartPage)->Documents().size(), 1u);
    EXPECT_TRUE(page->Entries().empty());

    CCompareDocument* document = documents->Manager().OpenComparison(Request(a, b));
    ASSERT_NE(document, nullptr);
    vltest::FakeView view;
    // The view is attached before the comparison closes, so the page's refresh shows up in
    // view.updates.
    page->AddView(view);
    document->Template()->CloseDocument(*document);
    ASSERT_EQ(page->Entries().size(), 1u);
    EXPECT_EQ(page->Entries()[0]->sides[1].path, b);
    EXPECT_FALSE(view.updates.empty());
    page->RemoveView(view);

    page->OpenEntry(0);
    ASSERT_EQ(OpenComparisons(), 1u);
    EXPECT_EQ(documents->Comparisons()[0]->Request()->sides[0].path, a);
    // An index past the end of the list opens nothing and leaves the one comparison open.
    page->OpenEntry(5);  // no such entry
    EXPECT_EQ(OpenComparisons(), 1u);
}

TEST_F(AppDocumentsTest, TitlesFollowTheGeneralOptions) {
    CCompareDocument* document = documents->Manager().OpenComparison(Request(a, b));
    ASSERT_NE(document, nullptr);
    // By default the title joins the two file names; after longTitle is set and OnLongTitleChanged
    // is called, it joins the full paths.
    EXPECT_EQ(document->GetTitle(), "a.txt : b.txt");
    app->GeneralOptions().longTitle = true;
    documents->Manager().OnLongTitleChanged();
    EXPECT_EQ(document->GetTitle(), a + " : " + b);
}

}  // namespace
}  // namespace vl
