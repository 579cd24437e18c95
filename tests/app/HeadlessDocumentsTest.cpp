// The program without a display: requests open through the application's documents with the
// console's services, and each comparison writes what it found.

#include "app/HeadlessDocuments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/BinaryCompareParams.h"
#include "app/ComparisonFile.h"
#include "app/RecentComparisonList.h"
#include "app/VarnaloftApp.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using namespace std::string_literals;

// Everything written to a stream, read back when the test asks.
class CapturedStream {
public:
    CapturedStream() : m_file(open_memstream(&m_buffer, &m_size)) {}
    ~CapturedStream() {
        std::fclose(m_file);
        std::free(m_buffer);
    }
    std::FILE* File() { return m_file; }
    std::string Text() {
        std::fflush(m_file);
        return std::string(m_buffer, m_size);
    }

private:
    char* m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE* m_file;
};

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// One run of the program's start-up, the given openings, the report and the exit sequence, with
// the settings in the test's own folder.
struct HeadlessRun {
    std::string out, err;
    int status = -1;
};

template <typename Open>
HeadlessRun RunHeadless(const vltest::TempDir& dir, Open open) {
    CVarnaloftApp app(std::make_unique<CSettingsStore>(dir / "config"));
    CapturedStream out, err;
    HeadlessRun run;
    {
        CHeadlessDocuments documents(app, out.File(), err.File());
        EXPECT_TRUE(app.StartUp({"varnaloft"}, &documents));
        open(documents);
        run.status = documents.Finish();
        app.ShutDown();
    }
    run.out = out.Text();
    run.err = err.Text();
    return run;
}

struct TextCase {
    const char* name;
    std::string left;
    std::string right;
    uint32_t methods;
    std::string sections;  // the difference commands, or "No differences."
    const char* result;
    int status;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class HeadlessTextComparison : public testing::TestWithParam<TextCase> {};

TEST_P(HeadlessTextComparison, WritesTheSectionsAndTheResult) {
    const TextCase& c = GetParam();
    vltest::TempDir dir;
    CTextCompareParams request;
    request.options = c.methods;
    request.sides[0].path = vltest::WriteFile(dir / "left.c", c.left);
    request.sides[1].path = vltest::WriteFile(dir / "right.c", c.right);
    const HeadlessRun run =
        RunHeadless(dir, [&](CHeadlessDocuments& documents) { documents.OpenComparison(request); });
    EXPECT_TRUE(run.out.starts_with(c.sections)) << run.out;
    EXPECT_TRUE(run.out.ends_with("result: "s + c.result + "\n")) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
}

// Differences the methods make trivial do not count, as with diff's own ignoring options.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessTextComparison,
    testing::Values(
        TextCase{"Same", "a\nb\n", "a\nb\n", 0, "No differences.\n", "Identical", 0},
        TextCase{"Changed", "a\nb\nc\n", "a\nx\nc\n", 0, "2c2\n", "Different", 1},
        TextCase{"TrivialBlankLines", "a\nb\n", "a\n\nb\n", 0x40000, "No differences.\n", "Similar",
                 0},
        TextCase{"CommentsIgnored", "x = 1; // one\n", "x = 1; // two\n", 0x80000,
                 "No differences.\n", "Identical", 0},
        TextCase{"SameAfterUtf16Conversion", "\xFF\xFE" "a\0\n\0"s, "a\n", 0,
                 "No differences.\n", "Identical", 0}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// A side that cannot be compared as text is named, nothing is reported as compared, and the run
// is trouble.
TEST(HeadlessTrouble, AMissingOrBinarySideIsNamedAndTheRunIsTrouble) {
    vltest::TempDir dir;
    const std::string text = vltest::WriteFile(dir / "a.txt", "a\n");
    const std::string nul = vltest::WriteFile(dir / "nul.txt", std::string("a\0b\n", 4));
    const std::string missing = dir / "missing.txt";
    const struct {
        std::string left, right, message;
    } cases[] = {
        {nul, text, "nul.txt: holds a NUL character"},
        {text, nul, "nul.txt: holds a NUL character"},
        {text, missing, "missing.txt: No such file or directory"},
        {missing, nul, "missing.txt: No such file or directory"},
    };
    for (const auto& c : cases) {
        CTextCompareParams request;
        request.sides[0].path = c.left;
        request.sides[1].path = c.right;
        const HeadlessRun run = RunHeadless(
            dir, [&](CHeadlessDocuments& documents) { documents.OpenComparison(request); });
        EXPECT_FALSE(Contains(run.out, "result:")) << run.out;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.status, 2);
    }
}

// The kinds the program does not have yet are turned down by the document manager, which is
// trouble; a missing side is named before that.
TEST(HeadlessTrouble, KindsNotYetThereAndMissingSidesAreTrouble) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "a.bin", "\x01\x02");
    const std::string folder = dir.path().string();
    CBinaryCompareParams binary;
    CFolderCompareParams folders;
    struct Case {
        CCompareParams* request;
        std::string left, right, err;
    } cases[] = {
        {&binary, file, file, "documents are not available in this program.\n"},
        {&binary, file, dir / "gone.bin", "gone.bin: No such file or directory\n"},
        {&folders, folder, folder, "documents are not available in this program.\n"},
        {&folders, dir / "gone", folder, "gone: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        c.request->sides[0].path = c.left;
        c.request->sides[1].path = c.right;
        const HeadlessRun run = RunHeadless(
            dir, [&](CHeadlessDocuments& documents) { documents.OpenComparison(*c.request); });
        EXPECT_EQ(run.out, "") << c.right;
        EXPECT_TRUE(run.err.ends_with(c.err)) << run.err;
        EXPECT_EQ(run.status, 2) << c.right;
    }
}

// A comparison file opens each of its requests; both are reported, in their order, and closing
// them at the end hands them to the recent comparisons that the exit sequence writes.
TEST(HeadlessComparisonFile, OpensEveryRequestAndTheyJoinTheRecentComparisons) {
    vltest::TempDir dir;
    auto same = std::make_unique<CTextCompareParams>();
    same->sides[0].path = vltest::WriteFile(dir / "a.txt", "a\n");
    same->sides[1].path = vltest::WriteFile(dir / "b.txt", "a\n");
    auto changed = std::make_unique<CTextCompareParams>();
    changed->sides[0].path = dir / "a.txt";
    changed->sides[1].path = vltest::WriteFile(dir / "c.txt", "c\n");
    CComparisonFile::Requests requests;
    requests.push_back(std::move(same));
    requests.push_back(std::move(changed));
    CVarnaloftApp writer(std::make_unique<CSettingsStore>(dir / "config"));
    ASSERT_TRUE(CComparisonFile(writer.FolderOptionsEx()).Write(dir / "two.cmp", requests));

    const HeadlessRun run =
        RunHeadless(dir, [&](CHeadlessDocuments& documents) { documents.OpenPath(dir / "two.cmp"); });
    const size_t identical = run.out.find("result: Identical\n");
    const size_t different = run.out.find("result: Different\n");
    ASSERT_NE(identical, std::string::npos) << run.out;
    ASSERT_NE(different, std::string::npos) << run.out;
    EXPECT_LT(identical, different);
    EXPECT_EQ(run.status, 1);

    std::string recent;
    recent = vltest::ReadFile(CRecentComparisonList::DefaultPath());
    EXPECT_TRUE(Contains(recent, "c.txt")) << recent;
}

TEST(HeadlessTrouble, NoPathsCompareTwoEmptySides) {
    vltest::TempDir dir;
    const HeadlessRun run = RunHeadless(dir, [](CHeadlessDocuments& documents) {
        documents.OpenComparison(CTextCompareParams());
    });
    EXPECT_TRUE(run.out.starts_with("No differences.\n")) << run.out;
    EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace vl
