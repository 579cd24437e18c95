/*
 * Checks UniStdioFile writing and signature reading against the bytes that reach the disk. The
 * parameterized cases set an encoding kind and a code page, create the file, write the signature
 * and UTF-8 pieces, close, and compare the file with the expected bytes. The remaining tests feed
 * it lines read by UniMemFile, replace existing files (one of them sparse and over 4 GiB), and
 * check that failed opens and full-disk writes leave the system errno in GetLastFileError. Kind
 * and code page are set before the file is created, the signature is written before any text, and
 * only CloseFile reports errors in data that was still buffered.
 */
#include "text/UniStdioFile.h"

#include "text/UniMemFile.h"

#include "platform/CodePages.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vl {
namespace {

using namespace std::string_literals;

// One write scenario: `pieces` are passed to WriteText in order, and `bytes` is the whole expected
// file, signature included.
struct WriteCase {
    const char* name;
    EncodingKind kind;
    int codePage;
    std::vector<std::string> pieces;  // in the default code page (UTF-8)
    std::string bytes;
};

// Googletest calls this to print a parameter, so a failing case shows its name rather than its raw
// bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class UniStdioFileWrite : public testing::TestWithParam<WriteCase> {};

// Kind and code page are set before CreateForWriting, and WriteSignature comes before any text, so
// a signature starts the file.
TEST_P(UniStdioFileWrite, WritesSignatureAndConvertedText) {
    const WriteCase& c = GetParam();
    vltest::TempDir dir;
    const std::string path = dir / "out";
    UniStdioFile file;
    file.SetEncodingKind(c.kind);
    file.SetCodePageNumber(c.codePage);
    ASSERT_TRUE(file.CreateForWriting(path));
    EXPECT_TRUE(file.WriteSignature());
    for (const std::string& piece : c.pieces)
        EXPECT_TRUE(file.WriteText(piece));
    EXPECT_TRUE(file.CloseFile());
    EXPECT_FALSE(file.IsFileOpen());
    EXPECT_EQ(vltest::ReadFile(path), c.bytes);
}

// Four bytes in UTF-8 that the Utf16Le case expects as two 16-bit units, so a character needing a
// surrogate pair is covered.
const std::string kEmoji = "\xF0\x9F\x98\x80";

// Expected strings holding NUL bytes use the `s` suffix; a plain literal would end at the first
// NUL. Cp1252Replaces expects "?" for a character code page 1252 cannot hold. Utf16Be turns the
// two UTF-8 bytes C3 A9 into FE FF for the signature and then the single unit 00 E9. The lambda
// makes each case name the name of its test.
INSTANTIATE_TEST_SUITE_P(
    Cases, UniStdioFileWrite,
    testing::Values(
        // Text in the default code page goes out byte for byte, even bytes that are not UTF-8.
        WriteCase{"DefaultCodePage", EncodingKind::CodePage, 0, {"a\xFF\r\n", "b"}, "a\xFF\r\nb"},
        WriteCase{"Utf8",
                  EncodingKind::Utf8,
                  0,
                  {"\xC3\xA9\n", kEmoji},
                  "\xEF\xBB\xBF\xC3\xA9\n" + kEmoji},
        WriteCase{"Utf16Le",
                  EncodingKind::Uni16Le,
                  0,
                  {"a\r\n", kEmoji},
                  "\xFF\xFE"
                  "a\0\r\0\n\0\x3D\xD8\x00\xDE"s},
        WriteCase{"Utf16Be", EncodingKind::Uni16Be, 0, {"\xC3\xA9"}, "\xFE\xFF\0\xE9"s},
        WriteCase{"SignatureOnly", EncodingKind::Uni16Le, 0, {}, "\xFF\xFE"},
        WriteCase{"Cp1252",
                  EncodingKind::CodePage,
                  1252,
                  {"caf\xC3\xA9 \xE2\x82\xAC\n"},
                  "caf\xE9 \x80\n"},
        WriteCase{"Cp1252Replaces",
                  EncodingKind::CodePage,
                  1252,
                  {"a\xE3\x81\x82"
                   "b"},
                  "a?b"},
        WriteCase{"ShiftJis", EncodingKind::CodePage, 932, {"\xE3\x81\x82\r\n"}, "\x82\xA0\r\n"},
        // A buffer never loaded is written as 8-bit text in its code page, without signature.
        WriteCase{"NeverLoaded", EncodingKind::None, 0, {"\xC3\xA9"}, "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a file and writing its lines back in the kind found gives the same bytes.
TEST(UniStdioFile, RoundTripsWhatUniMemFileRead) {
    // The four inputs are: mixed line endings with no signature, UTF-8 with a signature, UTF-16LE,
    // and UTF-16BE ending in a bare CR.
    vltest::TempDir dir;
    for (const std::string& bytes : {"a\r\nb\nc"s, "\xEF\xBB\xBF\xC3\xA9\r\n" + kEmoji,
                                     "\xFF\xFE"
                                     "a\0\r\0\n\0\x3D\xD8\x00\xDE"s,
                                     "\xFE\xFF\0a\0\r"s}) {
        // Each pass writes "in" again. CreateForWriting replaces "out", so no pass sees bytes from
        // the pass before it.
        const std::string in = vltest::WriteFile(dir / "in", bytes);
        UniMemFile reader;
        ASSERT_TRUE(reader.OpenRead(in));
        // DetectSignature sets the reader's kind. Copying kind and code page to the writer makes
        // WriteSignature put back the same signature.
        reader.DetectSignature();
        UniStdioFile writer;
        writer.SetEncodingKind(reader.GetEncodingKind());
        writer.SetCodePageNumber(reader.GetCodePageNumber());
        ASSERT_TRUE(writer.CreateForWriting(dir / "out"));
        ASSERT_TRUE(writer.WriteSignature());
        // ReadLine gives text and ending separately, so writing text + ending keeps each line's
        // own ending, including a missing last one.
        std::string text, ending;
        while (reader.ReadLine(text, ending))
            ASSERT_TRUE(writer.WriteText(text + ending));
        ASSERT_TRUE(writer.CloseFile());
        EXPECT_EQ(vltest::ReadFile(dir / "out"), bytes);
    }
}

// The existing contents are longer than the new ones, so any leftover tail would show that the
// file was not truncated.
TEST(UniStdioFile, CreatingReplacesAnExistingFile) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "old and longer contents");
    UniStdioFile file;
    ASSERT_TRUE(file.CreateForWritingUtf8(path));
    EXPECT_EQ(file.GetEncodingKind(), EncodingKind::Utf8);
    EXPECT_EQ(file.CurrentLineNumber(), 0);
    EXPECT_TRUE(file.WriteSignature());
    EXPECT_EQ(file.GetSignatureLength(), 3);
    EXPECT_TRUE(file.WriteText("new"));
    // 6 = the 3-byte UTF-8 signature plus the 3 bytes of "new".
    EXPECT_EQ(file.GetOffset(), 6);
    EXPECT_TRUE(file.CloseFile());
    EXPECT_EQ(file.GetSignatureLength(), 0);
    EXPECT_EQ(vltest::ReadFile(path), "\xEF\xBB\xBFnew");
}

// Writing over a file of 4 GiB or more is no special case: it is truncated like any other.
TEST(UniStdioFile, ReplacesAFileOverFourGigabytes) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "big", "old");
    // truncate extends the file to 2^32 + 1 bytes, sparse where the filesystem allows. If it
    // refuses, the test is skipped rather than failed.
    if (truncate(path.c_str(), static_cast<off_t>((uint64_t{1} << 32) + 1)) != 0)
        GTEST_SKIP() << "no sparse file over 4 GiB here";
    UniStdioFile file;
    // On failure the system error text is printed with the assertion.
    ASSERT_TRUE(file.CreateForWriting(path)) << file.GetLastFileError().Text();
    EXPECT_TRUE(file.WriteText("new"));
    EXPECT_TRUE(file.CloseFile());
    EXPECT_EQ(vltest::ReadFile(path), "new");
}

// The parent directory does not exist, so opening fails with ENOENT. The file stays closed,
// WriteText on it fails, an empty path fails too, and no directory is created along the way.
TEST(UniStdioFile, OpenFailuresCarryTheSystemError) {
    vltest::TempDir dir;
    UniStdioFile file;
    EXPECT_FALSE(file.CreateForWriting(dir / "missing/f"));
    EXPECT_FALSE(file.IsFileOpen());
    EXPECT_EQ(file.GetLastFileError().Number(), ENOENT);
    EXPECT_EQ(file.GetLastFileError().Text(), "No such file or directory");
    EXPECT_FALSE(file.WriteText("x"));
    EXPECT_FALSE(file.CreateForWriting(""));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A full disk often shows only when the buffered data goes out: closing must say so.
TEST(UniStdioFile, FullDiskIsReportedNotSwallowed) {
    // Writes to /dev/full fail with ENOSPC, but a short line stays buffered, so WriteText succeeds
    // and only CloseFile sees the error.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    UniStdioFile file;
    ASSERT_TRUE(file.OpenWithMode("/dev/full", "wb"));
    EXPECT_TRUE(file.WriteText("a short line"));
    EXPECT_FALSE(file.CloseFile());
    EXPECT_EQ(file.GetLastFileError().Number(), ENOSPC);

    ASSERT_TRUE(file.OpenWithMode("/dev/full", "wb"));
    // A megabyte is too large to stay buffered, so the failure shows during WriteText itself.
    EXPECT_FALSE(file.WriteText(std::string(1 << 20, 'x')));
    EXPECT_EQ(file.GetLastFileError().Number(), ENOSPC);
    (void)file.CloseFile();
}

// FE FF is detected as Uni16Be, and the offset moves past the 2-byte signature. The test then
// expects ReadLine to yield no line.
TEST(UniStdioFile, DetectsTheSignatureOfAnExistingFile) {
    vltest::TempDir dir;
    UniStdioFile file;
    ASSERT_TRUE(file.OpenRead(vltest::WriteFile(dir / "f", "\xFE\xFF\0a"s)));
    EXPECT_TRUE(file.DetectSignature());
    EXPECT_EQ(file.GetEncodingKind(), EncodingKind::Uni16Be);
    EXPECT_EQ(file.GetOffset(), 2);
    std::string text;
    EXPECT_FALSE(file.ReadLine(text));

    // Two of the three UTF-8 signature bytes are not detected. The offset stays 0, and the kind
    // set by the earlier file stays, so OpenRead does not reset it.
    ASSERT_TRUE(file.OpenRead(vltest::WriteFile(dir / "g", "\xEF\xBB")));
    EXPECT_FALSE(file.DetectSignature());
    EXPECT_EQ(file.GetEncodingKind(), EncodingKind::Uni16Be);  // kept from before
    EXPECT_EQ(file.GetOffset(), 0);
}

}  // namespace
}  // namespace vl
