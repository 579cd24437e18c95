/*
 * Checks what CConsoleOpener writes for a comparison request and the exit code it keeps:
 * difference sections or "No differences." go to the output stream, trouble goes to the error
 * stream. Each test hands the opener two in-memory streams, calls OpenComparison once and reads
 * both back afterwards. Exit codes seen here are 0 for equal or only trivially different sides, 1
 * for differences and 2 when a side cannot be read as text or is missing.
 */
#include "app/ConsoleOpener.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/BinaryCompareParams.h"
#include "folder/FolderCompareParams.h"
#include "textcompare/TextCompareParams.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

using namespace std::string_literals;

// Everything written to a stream, read back when the test asks.
class CapturedStream {
public:
    // open_memstream updates m_buffer and m_size only when the stream is flushed or closed, which
    // is why Text flushes first.
    CapturedStream() : m_file(open_memstream(&m_buffer, &m_size)) {}
    // The stream is closed before the buffer is freed, because the stream may still write into or
    // reallocate it until fclose.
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
    // These are declared before m_file so their initializers run first; in the other order the
    // nullptr and 0 would overwrite what open_memstream had just stored.
    char* m_buffer = nullptr;
    size_t m_size = 0;
    std::FILE* m_file;
};

struct ConsoleCase {
    const char* name;
    std::string left;
    std::string right;
    uint32_t methods;
    std::string out;
    int exitCode;
};

class ConsoleTextComparison : public testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleTextComparison, PrintsTheSectionsOfTheComparableTexts) {
    const ConsoleCase& c = GetParam();
    vltest::TempDir dir;
    CTextCompareParams request;
    request.options = c.methods;
    request.sides[0].path = vltest::WriteFile(dir / "left.c", c.left);
    request.sides[1].path = vltest::WriteFile(dir / "right.c", c.right);
    CapturedStream out, err;
    CConsoleOpener opener(out.File(), err.File());
    opener.OpenComparison(request);
    EXPECT_EQ(out.Text(), c.out);
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(opener.ExitCode(), c.exitCode);
}

// In TrivialBlankLines the extra blank line is printed with a trailing t yet the exit code stays
// 0. The last case needs the s literal to keep its embedded NULs, giving a byte-order mark
// followed by UTF-16 "a\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleTextComparison,
    testing::Values(ConsoleCase{"Same", "a\nb\n", "a\nb\n", 0, "No differences.\n", 0},
                    ConsoleCase{"Changed", "a\nb\nc\n", "a\nx\nc\n", 0, "2c2\n", 1},
                    ConsoleCase{"EndingsNeverCount", "a\r\nb\r\n", "a\nb\n", 0, "No differences.\n",
                                0},
                    ConsoleCase{"TrivialBlankLines", "a\nb\n", "a\n\nb\n", 0x40000, "1a2 t\n", 0},
                    ConsoleCase{"CommentsIgnored", "x = 1; // one\n", "x = 1; // two\n", 0x80000,
                                "No differences.\n", 0},
                    ConsoleCase{"SameAfterUtf16Conversion",
                                "\xFF\xFE"
                                "a\0\n\0"s,
                                "a\n", 0, "No differences.\n", 0}),
    [](const testing::TestParamInfo<ConsoleCase>& info) { return info.param.name; });

TEST(ConsoleTextComparisonTrouble, AMissingOrBinarySideIsReportedAndNothingCompared) {
    vltest::TempDir dir;
    CTextCompareParams request;
    // The explicit length 4 keeps the embedded NUL, which a plain C string would cut off.
    request.sides[0].path = vltest::WriteFile(dir / "nul.txt", std::string("a\0b\n", 4));
    request.sides[1].path = dir / "missing.txt";
    // Pass 0 has the NUL file on the left and expects its message; after SwapSides the missing
    // file is on the left and its message is expected instead.
    for (int swap = 0; swap < 2; ++swap) {
        CapturedStream out, err;
        CConsoleOpener opener(out.File(), err.File());
        opener.OpenComparison(request);
        EXPECT_EQ(out.Text(), "");
        EXPECT_NE(err.Text().find(swap ? "No such file or directory" : "NUL character"),
                  std::string::npos)
            << err.Text();
        EXPECT_EQ(opener.ExitCode(), 2);
        request.SwapSides();
    }
}

// Until those kinds can be shown, a request for them still says plainly when a side is missing
// rather than that the kind is not available.
TEST(ConsoleOtherKinds, AMissingSideIsReportedBeforeTheKindIsTurnedDown) {
    vltest::TempDir dir;
    const std::string file = vltest::WriteFile(dir / "a.bin", "\x01\x02");
    const std::string folder = dir.path().string();
    CBinaryCompareParams binary;
    CFolderCompareParams folders;
    // The same two request objects are reused, so each case sets both paths again before opening.
    struct Case {
        CCompareParams* request;
        std::string left, right, out, err;
        int exitCode;
    } cases[] = {
        {&binary, file, file, "Binary comparison is not available yet.\n", "", 0},
        {&binary, file, dir / "gone.bin", "", "gone.bin: No such file or directory\n", 2},
        {&folders, folder, folder, "Folder comparison is not available yet.\n", "", 0},
        {&folders, dir / "gone", folder, "", "gone: No such file or directory\n", 2},
    };
    for (const Case& c : cases) {
        c.request->sides[0].path = c.left;
        c.request->sides[1].path = c.right;
        CapturedStream out, err;
        CConsoleOpener opener(out.File(), err.File());
        opener.OpenComparison(*c.request);
        EXPECT_EQ(out.Text(), c.out) << c.right;
        const std::string errText = err.Text();
        // Only the tail is compared because the message starts with the directory path. For the
        // gone.bin case the last 36 characters must equal c.err; min keeps substr in range when
        // the error text is shorter.
        EXPECT_EQ(errText.substr(errText.size() - std::min(errText.size(), c.err.size())), c.err);
        EXPECT_EQ(opener.ExitCode(), c.exitCode) << c.right;
    }
}

// A default request has no paths, and both sides are compared as empty text.
TEST(ConsoleTextComparisonTrouble, NoPathsCompareTwoEmptySides) {
    CTextCompareParams request;
    CapturedStream out, err;
    CConsoleOpener opener(out.File(), err.File());
    opener.OpenComparison(request);
    EXPECT_EQ(out.Text(), "No differences.\n");
    EXPECT_EQ(opener.ExitCode(), 0);
}

}  // namespace
}  // namespace vl
