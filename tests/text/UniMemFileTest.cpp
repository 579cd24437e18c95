#include "text/UniMemFile.h"

#include "text/TextFunctions.h"

#include "platform/CodePages.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vl {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::pair<std::string, std::string>>;  // text, ending name

struct Counts {
    int64_t cr = 0, lf = 0, crlf = 0, nul = 0, firstNul = -1, lastNul = -1, losses = 0;
};

struct ReadCase {
    const char* name;
    std::string bytes;
    int codePage;  // for a file without a signature
    Lines lines;
    EncodingKind kind;
    Counts counts;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

struct ReadResult {
    Lines lines;
    EncodingKind kind;
    TextStatistics statistics;
    int64_t lineNumber;
    int64_t offset;
};

ReadResult ReadAll(const std::string& path, int codePage) {
    UniMemFile file;
    ReadResult result{};
    EXPECT_TRUE(file.OpenRead(path));
    if (!file.DetectSignature()) file.SetCodePageNumber(codePage);
    std::string text, ending;
    while (file.ReadLine(text, ending))
        result.lines.emplace_back(text, std::string(LineEndingName(ending)));
    result.kind = file.GetEncodingKind();
    result.statistics = file.GetStatistics();
    result.lineNumber = file.CurrentLineNumber();
    result.offset = file.GetOffset();
    return result;
}

class UniMemFileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(UniMemFileRead, DeliversLinesEndingsAndStatistics) {
    const ReadCase& c = GetParam();
    vltest::TempDir dir;
    const ReadResult r = ReadAll(vltest::WriteFile(dir / "f", c.bytes), c.codePage);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.kind, c.kind);
    const TextStatistics& s = r.statistics;
    EXPECT_EQ(s.crCount, c.counts.cr);
    EXPECT_EQ(s.lfCount, c.counts.lf);
    EXPECT_EQ(s.crlfCount, c.counts.crlf);
    EXPECT_EQ(s.nulCount, c.counts.nul);
    EXPECT_EQ(s.firstNulOffset, c.counts.firstNul);
    EXPECT_EQ(s.lastNulOffset, c.counts.lastNul);
    EXPECT_EQ(s.lossCount, c.counts.losses);
    EXPECT_EQ(r.lineNumber, c.counts.cr + c.counts.lf + c.counts.crlf);
    // Every byte of the file was gone through.
    EXPECT_EQ(r.offset, static_cast<int64_t>(c.bytes.size()));
}

constexpr EncodingKind k8 = EncodingKind::CodePage;
constexpr EncodingKind kLe = EncodingKind::Uni16Le;
constexpr EncodingKind kBe = EncodingKind::Uni16Be;
constexpr EncodingKind kU8 = EncodingKind::Utf8;
const std::string kBom8 = "\xEF\xBB\xBF";
const std::string kBomLe = "\xFF\xFE";

INSTANTIATE_TEST_SUITE_P(
    Cases, UniMemFileRead,
    testing::Values(
        ReadCase{"Empty", "", 0, {}, k8, {}},
        ReadCase{"SignatureOnlyUtf16", kBomLe, 0, {}, kLe, {}},
        ReadCase{"SignatureOnlyUtf8", kBom8, 0, {}, kU8, {}},
        ReadCase{"CrlfLines", "a\r\nb\r\n", 0, {{"a", "CRLF"}, {"b", "CRLF"}}, k8, {.crlf = 2}},
        ReadCase{"EveryEndingAndNoneLast",
                 "a\r\nb\nc\rd",
                 0,
                 {{"a", "CRLF"}, {"b", "LF"}, {"c", "CR"}, {"d", ""}},
                 k8,
                 {.cr = 1, .lf = 1, .crlf = 1}},
        ReadCase{"EmptyLines", "\n\r\n", 0, {{"", "LF"}, {"", "CRLF"}}, k8, {.lf = 1, .crlf = 1}},
        // The reader never looks beyond the end of the file for an LF.
        ReadCase{"LoneCrAsLastByte", "a\r", 0, {{"a", "CR"}}, k8, {.cr = 1}},
        ReadCase{"CrCrLf", "\r\r\n", 0, {{"", "CR"}, {"", "CRLF"}}, k8, {.cr = 1, .crlf = 1}},
        // A NUL stops the line without being part of it, and is recorded where it stands.
        ReadCase{"NulsInPlainText",
                 "ab\0cd\n\0"s,
                 0,
                 {{"ab", ""}, {"cd", "LF"}, {"", ""}},
                 k8,
                 {.lf = 1, .nul = 2, .firstNul = 2, .lastNul = 6}},
        // Without a signature the default code page's bytes go over untouched, valid or not.
        ReadCase{
            "UnmarkedBytesCopied", "\xC3\xA9\xFF\n", 0, {{"\xC3\xA9\xFF", "LF"}}, k8, {.lf = 1}},
        ReadCase{"Utf8Characters",
                 kBom8 + "\xC3\xA9\r\n\xF0\x9F\x98\x80",
                 0,
                 {{"\xC3\xA9", "CRLF"}, {"\xF0\x9F\x98\x80", ""}},
                 kU8,
                 {.crlf = 1}},
        // A broken sequence is one "?"; the LF behind it still ends the line.
        ReadCase{"Utf8InvalidBytes",
                 kBom8 + "a\xFF"
                         "b\xE2\x82\nc\x80",
                 0,
                 {{"a?b?", "LF"}, {"c?", ""}},
                 kU8,
                 {.lf = 1, .losses = 3}},
        ReadCase{"Utf8CutOffAtEnd", kBom8 + "ab\xF0\x9F", 0, {{"ab?", ""}}, kU8, {.losses = 1}},
        ReadCase{"Utf8Nul",
                 kBom8 + "a\0b"s,
                 0,
                 {{"a", ""}, {"b", ""}},
                 kU8,
                 {.nul = 1, .firstNul = 4, .lastNul = 4}},
        ReadCase{"Utf16LeWithSurrogatePair",
                 kBomLe + "a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0"s,
                 0,
                 {{"a", "CRLF"}, {"\xF0\x9F\x98\x80", "CR"}},
                 kLe,
                 {.cr = 1, .crlf = 1}},
        ReadCase{"Utf16Be",
                 "\xFE\xFF\0a\0\n\0\xE9\0b"s,
                 0,
                 {{"a", "LF"},
                  {"\xC3\xA9"
                   "b",
                   ""}},
                 kBe,
                 {.lf = 1}},
        ReadCase{"Utf16OddByte", kBomLe + "a\0b"s, 0, {{"a?", ""}}, kLe, {.losses = 1}},
        ReadCase{"Utf16CrThenOddByte",
                 kBomLe + "\r\0\n"s,
                 0,
                 {{"", "CR"}, {"?", ""}},
                 kLe,
                 {.cr = 1, .losses = 1}},
        ReadCase{"Utf16LoneSurrogates",
                 kBomLe + "\x00\xD8"
                          "a\0\x00\xDC"s,
                 0,
                 {{"?a?", ""}},
                 kLe,
                 {.losses = 2}},
        ReadCase{"Utf16ZeroUnit",
                 kBomLe + "a\0\0\0b\0"s,
                 0,
                 {{"a", ""}, {"b", ""}},
                 kLe,
                 {.nul = 1, .firstNul = 4, .lastNul = 4}},
        // The 16-bit code pages read like the 16-bit kinds, not split at every 0x0A byte.
        ReadCase{"Utf16CodePage",
                 "a\0\n\0\x0A\x01"s,
                 1200,
                 {{"a", "LF"}, {"\xC4\x8A", ""}},
                 k8,
                 {.lf = 1}},
        ReadCase{"Cp1252Converted",
                 "caf\xE9\r\n\x80\r",
                 1252,
                 {{"caf\xC3\xA9", "CRLF"}, {"\xE2\x82\xAC", "CR"}},
                 k8,
                 {.cr = 1, .crlf = 1}},
        ReadCase{"Cp1252NulKeptInTheLine",
                 "a\0b\n"s,
                 1252,
                 {{"a\0b"s, "LF"}},
                 k8,
                 {.lf = 1, .nul = 1, .firstNul = 1, .lastNul = 1}},
        ReadCase{"ShiftJisCutOffCharacter",
                 "\x82\xA0\x82\n",
                 932,
                 {{"\xE3\x81\x82?", "LF"}},
                 k8,
                 {.lf = 1, .losses = 1}},
        // ED 5D is the NEC copy of a character that is written back as its IBM copy FA 79: the
        // file would change when saved, so the line counts a loss (found by fuzz_textload).
        ReadCase{"ShiftJisCopyNotWrittenBack",
                 "\x82\x68\xED\x5D\n\xE4\x7B",
                 932,
                 {{"\xEF\xBC\xA9\xE5\x81\xB0", "LF"}, {"\xE8\x89\x9D", ""}},
                 k8,
                 {.lf = 1, .losses = 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Restores the locale's default code page when a test has chosen another.
struct DefaultCodePageGuard {
    ~DefaultCodePageGuard() { SetDefaultCodePage(0); }
};

TEST(UniMemFile, CharactersOutsideAnEightBitDefaultAreLosses) {
    DefaultCodePageGuard guard;
    SetDefaultCodePage(1252);
    vltest::TempDir dir;
    const std::string text = "\xC3\xA9\xE2\x82\xAC\xE3\x81\x82\xF0\x9F\x98\x80.";  // é€あ😀.
    ReadResult r = ReadAll(vltest::WriteFile(dir / "u8", kBom8 + text), 0);
    EXPECT_EQ(r.lines, (Lines{{"\xE9\x80??.", ""}}));
    EXPECT_EQ(r.statistics.lossCount, 2);
    r = ReadAll(vltest::WriteFile(dir / "u16", kBomLe + "\xE9\0\x42\x30\n\0"s), 0);
    EXPECT_EQ(r.lines, (Lines{{"\xE9?", "LF"}}));
    EXPECT_EQ(r.statistics.lossCount, 1);
    // The default code page itself is read without conversion.
    r = ReadAll(vltest::WriteFile(dir / "cp", "\xE9\x81"), 1252);
    EXPECT_EQ(r.lines, (Lines{{"\xE9\x81", ""}}));
    EXPECT_EQ(r.statistics.lossCount, 0);
}

// Line text is scanned several bytes at a time: whatever its place in a long run, the first byte
// that stops a line must be found, and nothing after it taken for it.
TEST(UniMemFile, StopBytesAreFoundAtEveryPlaceInALongRun) {
    vltest::TempDir dir;
    const std::string run(40, 'x');
    for (size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        const std::string before = run.substr(0, at);
        const std::string after = run.substr(at);
        ReadResult r = ReadAll(vltest::WriteFile(dir / "lf", before + "\n" + after + "\r\n"), 0);
        EXPECT_EQ(r.lines, (Lines{{before, "LF"}, {after, "CRLF"}}));
        r = ReadAll(vltest::WriteFile(dir / "cr", before + "\r" + after + "\n\0\r"s), 0);
        EXPECT_EQ(r.lines, (Lines{{before, "CR"}, {after, "LF"}, {"", ""}, {"", "CR"}}));
        r = ReadAll(vltest::WriteFile(dir / "nul", before + "\0"s + after), 0);
        EXPECT_EQ(r.lines, (Lines{{before, ""}, {after, ""}}));
        EXPECT_EQ(r.statistics.firstNulOffset, static_cast<int64_t>(at));
        // In UTF-8 a character of more than one byte stops the plain run without ending the line.
        r = ReadAll(vltest::WriteFile(dir / "u8", kBom8 + before + "\xC3\xA9\n" + after), 0);
        EXPECT_EQ(r.lines, (Lines{{before + "\xC3\xA9", "LF"}, {after, ""}}));
    }
}

// The image behind lines already read is given back to the system as reading goes on; lines
// read later, and a second pass from the start, must still see the file's own bytes.
TEST(UniMemFile, LongFilesReadWholeWhileTheirImageIsReleased) {
    vltest::TempDir dir;
    std::string bytes;
    const int count = 600000;  // about 11 MB, more than one release step
    for (int i = 0; i < count; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    const std::string path = vltest::WriteFile(dir / "long.txt", bytes);
    UniMemFile file;
    ASSERT_TRUE(file.OpenRead(path));
    for (int pass = 0; pass < 2; ++pass) {
        file.DetectSignature();
        std::string text, ending;
        int read = 0;
        bool same = true;
        while (file.ReadLine(text, ending) && read < count)
            same = same && text == "line " + std::to_string(read++) && ending == "\n";
        EXPECT_TRUE(same);
        EXPECT_EQ(read, count);
    }
}

// Sizes and offsets are 64-bit: a file past 2 GiB opens and reads like any other. The file is
// sparse, so it costs no disk space.
TEST(UniMemFile, FilesOverTwoGigabytesOpen) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "big", "head\r\n");
    const uint64_t size = (uint64_t{1} << 31) + 7;
    if (truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        GTEST_SKIP() << "no sparse file of " << size << " bytes here";
    UniMemFile file;
    ASSERT_TRUE(file.OpenRead(path)) << file.GetLastFileError().Text();
    EXPECT_EQ(file.GetFileSize(), size);
    std::string text, ending;
    ASSERT_TRUE(file.ReadLine(text, ending));
    EXPECT_EQ(text, "head");
    EXPECT_EQ(ending, "\r\n");
    EXPECT_EQ(file.GetOffset(), 6);
}

TEST(UniMemFile, OpenFailuresLeaveTheFileClosedWithTheSystemError) {
    vltest::TempDir dir;
    UniMemFile file;
    EXPECT_FALSE(file.OpenRead(dir / "missing"));
    EXPECT_FALSE(file.IsFileOpen());
    EXPECT_EQ(file.CurrentLineNumber(), -1);
    EXPECT_EQ(file.GetLastFileError().Number(), ENOENT);
    EXPECT_EQ(file.GetLastFileError().Text(), "No such file or directory");
    std::string text;
    EXPECT_FALSE(file.ReadLine(text));
    EXPECT_FALSE(file.OpenRead(dir.path().string()));
    EXPECT_EQ(file.GetLastFileError().Text(), "Is a directory");
}

TEST(UniMemFile, CloseKeepsTheEncodingForTheNextOpen) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f",
                                               "\xFF\xFE"
                                               "a\0\n\0"s);
    UniMemFile file;
    ASSERT_TRUE(file.OpenRead(path));
    EXPECT_EQ(file.GetFullPath(), path);
    EXPECT_EQ(file.GetFileSize(), 6u);
    EXPECT_TRUE(file.DetectSignature());
    std::string text;
    EXPECT_TRUE(file.ReadLine(text));
    EXPECT_EQ(text, "a");
    EXPECT_EQ(file.CurrentLineNumber(), 1);
    EXPECT_TRUE(file.CloseFile());
    EXPECT_EQ(file.GetEncodingKind(), EncodingKind::Uni16Le);
    EXPECT_EQ(file.GetStatistics().lfCount, 0);
    EXPECT_EQ(file.GetFileSize(), 0u);

    // Reopened without looking for the signature again: the kept kind reads the units.
    ASSERT_TRUE(file.OpenRead(path));
    EXPECT_TRUE(file.ReadLine(text));
    EXPECT_EQ(text,
              "\xEF\xBB\xBF"
              "a");  // the signature read as the character U+FEFF
}

TEST(UniMemFile, UnknownCodePageFallsBackToTheDefault) {
    UniMemFile file;
    file.SetCodePageNumber(12345);
    EXPECT_EQ(file.GetCodePageNumber(), DefaultCodePage());
    file.SetCodePageNumber(1);
    EXPECT_EQ(file.GetCodePageNumber(), 1);
}

}  // namespace
}  // namespace vl
