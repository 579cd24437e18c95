/*
 * Checks that CSyntaxEditContextEx reads a file into lines, settles on its encoding, signature and
 * line-ending style, and writes the file back. The main test is table-driven: each RoundTripCase
 * writes its bytes to a temporary directory and loads them with LoadText. It then compares the
 * lines, style, encoding kind, lost flag and load result, saves a copy with SaveText and compares
 * the copy's bytes. Separate tests cover NUL bytes, unreadable paths, a style passed to the load,
 * the saved state against undo and redo, the mode of a new file, and the parser chosen from the
 * extension.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "EditTestSupport.h"
#include "platform/CodePages.h"
#include "support/TestFiles.h"
#include "text/SyntaxEditContextEx.h"

namespace vl {
namespace {

using testing::Lines;
using testing::RecordingView;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

// One load-and-save scenario; lines lists the buffer after loading, each line still carrying its
// own ending, with a trailing empty line when the file ends in an ending.
struct RoundTripCase {
    const char* name;
    std::string in;
    int codePage;  // for a file without a signature
    Strings lines;
    // The style the load settles on; saving with LineEndingStyle::Unspecified rewrites every
    // ending in it, which is why the mixed cases have their own out.
    LineEndingStyle style;
    EncodingKind kind;
    int result;  // the load result as reported: 1 loaded, 2 with mixed line endings
    // Expected value of the flag LoadText writes through its pointer when a character could not be
    // kept and came back as '?'.
    bool lost;
    std::string out;              // empty: the same bytes as read
    int defaultCodePage = 65001;  // of the text in memory
};

const LineEndingStyle kCrlf = LineEndingStyle::Crlf;
const LineEndingStyle kLf = LineEndingStyle::Lf;
const LineEndingStyle kCr = LineEndingStyle::Cr;
const EncodingKind k8Bit = EncodingKind::CodePage;

// Lines in memory are UTF-8 text: a file in code page 1252 or 932 is converted on load, so the one
// byte after "caf" becomes two. Bytes that are not valid UTF-8 in a file without a signature are
// kept unchanged. For mixed endings the most frequent ending wins, and a tie goes to CR LF over LF
// and to LF over CR.
const RoundTripCase kRoundTrips[] = {
    {"empty file", "", 65001, {""}, kCrlf, k8Bit, 1, false, ""},
    {"UTF-8 signature only", "\xEF\xBB\xBF", 65001, {""}, kCrlf, EncodingKind::Utf8, 1, false, ""},
    {"UTF-16 LE signature only",
     "\xFF\xFE",
     65001,
     {""},
     kCrlf,
     EncodingKind::Uni16Le,
     1,
     false,
     ""},
    {"CR LF with final ending",
     "a\r\nb\r\n",
     65001,
     {"a\r\n", "b\r\n", ""},
     kCrlf,
     k8Bit,
     1,
     false,
     ""},
    {"LF without final ending", "a\nb", 65001, {"a\n", "b"}, kLf, k8Bit, 1, false, ""},
    {"CR only", "a\rb\r", 65001, {"a\r", "b\r", ""}, kCr, k8Bit, 1, false, ""},
    {"lone CR as the last byte", "a\r", 65001, {"a\r", ""}, kCr, k8Bit, 1, false, ""},
    {"mixed endings come back in the decided style",
     "a\r\nb\nc\n",
     65001,
     {"a\r\n", "b\n", "c\n", ""},
     kLf,
     k8Bit,
     2,
     false,
     "a\nb\nc\n"},
    {"equal CR LF and LF counts give CR LF",
     "a\r\nb\n",
     65001,
     {"a\r\n", "b\n", ""},
     kCrlf,
     k8Bit,
     2,
     false,
     "a\r\nb\r\n"},
    {"equal LF and CR counts give LF",
     "a\nb\r",
     65001,
     {"a\n", "b\r", ""},
     kLf,
     k8Bit,
     2,
     false,
     "a\nb\n"},
    {"UTF-8 with signature and a 4-byte character",
     "\xEF\xBB\xBFx\xF0\x9F\x98\x80\n",
     65001,
     {"x\xF0\x9F\x98\x80\n", ""},
     kLf,
     EncodingKind::Utf8,
     1,
     false,
     ""},
    {"UTF-8 without signature",
     "\xC3\xA9\xF0\x9F\x98\x80\r\n",
     65001,
     {"\xC3\xA9\xF0\x9F\x98\x80\r\n", ""},
     kCrlf,
     k8Bit,
     1,
     false,
     ""},
    {"UTF-16 LE with a surrogate pair",
     "\xFF\xFE"
     "a\0\x3D\xD8\x00\xDE\r\0\n\0"s,
     65001,
     {"a\xF0\x9F\x98\x80\r\n", ""},
     kCrlf,
     EncodingKind::Uni16Le,
     1,
     false,
     ""},
    {"UTF-16 BE with a surrogate pair",
     "\xFE\xFF\0a\xD8\x3D\xDE\x00\0\n\0b"s,
     65001,
     {"a\xF0\x9F\x98\x80\n", "b"},
     kLf,
     EncodingKind::Uni16Be,
     1,
     false,
     ""},
    {"bytes that are not UTF-8 stay as they are",
     "a\x80\xFF\xC3\n",
     65001,
     {"a\x80\xFF\xC3\n", ""},
     kLf,
     k8Bit,
     1,
     false,
     ""},
    {"code page 1252", "caf\xE9\n", 1252, {"caf\xC3\xA9\n", ""}, kLf, k8Bit, 1, false, ""},
    {"Shift-JIS",
     "\x82\xA0\x8A\xBF\r\n",
     932,
     {"\xE3\x81\x82\xE6\xBC\xA2\r\n", ""},
     kCrlf,
     k8Bit,
     1,
     false,
     ""},
    {"unpaired surrogate comes back as ?",
     "\xFF\xFE\x00\xD8"
     "b\0"s,
     65001,
     {"?b"},
     kCrlf,
     EncodingKind::Uni16Le,
     1,
     true,
     "\xFF\xFE?\0b\0"s},
    {"UTF-16 BE signature only",
     "\xFE\xFF",
     65001,
     {""},
     kCrlf,
     EncodingKind::Uni16Be,
     1,
     false,
     ""},
    {"UTF-16 LE with CR endings and no final ending",
     "\xFF\xFE"
     "a\0\r\0b\0\r\0c\0"s,
     65001,
     {"a\r", "b\r", "c"},
     kCr,
     EncodingKind::Uni16Le,
     1,
     false,
     ""},
    {"code page 1251 with CR endings and no final ending",
     "\xCF\xF0\xE8\r\xE2",
     1251,
     {"\xD0\x9F\xD1\x80\xD0\xB8\r", "\xD0\xB2"},
     kCr,
     k8Bit,
     1,
     false,
     ""},
    {"invalid byte of a UTF-8 file comes back as ?",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b\n",
     65001,
     {"a?b\n", ""},
     kLf,
     EncodingKind::Utf8,
     1,
     true,
     "\xEF\xBB\xBF"
     "a?b\n"},
    {"character outside the code page of the text in memory comes back as ?",
     "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xE3\x81\x82\r\n",
     1252,
     {"\xE9\x80?\r\n", ""},
     kCrlf,
     EncodingKind::Utf8,
     1,
     true,
     "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC?\r\n",
     1252},
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, LoadsAndSavesTheSameBytes) {
    const RoundTripCase& c = GetParam();
    // Sets the process-wide default code page for this case and passes 0 when the scope ends, even
    // after an early ASSERT return, so the value does not carry into the next case.
    struct DefaultCodePageGuard {
        explicit DefaultCodePageGuard(int number) { SetDefaultCodePage(number); }
        ~DefaultCodePageGuard() { SetDefaultCodePage(0); }
    } guard(c.defaultCodePage);
    ASSERT_EQ(DefaultCodePage(), c.defaultCodePage);
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "file.txt", c.in);
    CSyntaxEditContextEx buffer;
    // Starts as the opposite of the expected value, so the check below fails unless LoadText
    // actually writes the flag.
    bool lost = !c.lost;
    std::string error;
    // The cast lets the table hold the result as a plain int; on a mismatch the error text filled
    // by LoadText is printed.
    ASSERT_EQ(static_cast<int>(
                  buffer.LoadText(path, &lost, LineEndingStyle::Unspecified, c.codePage, &error)),
              c.result)
        << error;
    EXPECT_EQ(Lines(buffer), c.lines);
    EXPECT_EQ(buffer.GetLineEndingStyle(), c.style);
    EXPECT_EQ(buffer.GetEncodingKind(), c.kind);
    EXPECT_EQ(lost, c.lost);
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_TRUE(buffer.IsInitialised());

    const std::string copy = dir / "copy.txt";
    // LineEndingStyle::Unspecified keeps the style decided on load; a final argument of true
    // clears the modified state, as the undo test below relies on.
    ASSERT_TRUE(buffer.SaveText(copy, false, &error, LineEndingStyle::Unspecified, true)) << error;
    // A case without out must reproduce the input byte for byte, signature included.
    EXPECT_EQ(vltest::ReadFile(copy), c.out.empty() ? c.in : c.out);
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "CR only" gives CR_only.
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A NUL byte anywhere makes LoadText return Binary: in an 8-bit file, after a UTF-8 signature, as
// a whole zero UTF-16 code unit, or as the very last byte. The buffer is then left with one empty
// line in CR LF style.
TEST(SyntaxEditLoad, NulCharactersMakeTheFileBinary) {
    const std::pair<const char*, std::string> cases[] = {
        {"8-bit", "ab\ncd\0ef\n"s},
        {"UTF-8",
         "\xEF\xBB\xBF"
         "ab\0"s},
        {"UTF-16",
         "\xFF\xFE"
         "a\0\0\0b\0"s},
        {"NUL as the last byte", "abc\n\0"s},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        vltest::TempDir dir;
        CSyntaxEditContextEx buffer;
        // Preset to true so the check below proves the load writes false.
        bool lost = true;
        std::string error;
        EXPECT_EQ(buffer.LoadText(vltest::WriteFile(dir / "f", bytes), &lost,
                                  LineEndingStyle::Unspecified, 65001, &error),
                  LoadTextResult::Binary);
        EXPECT_EQ(Lines(buffer), (Strings{""}));
        EXPECT_EQ(buffer.GetLineEndingStyle(), kCrlf);
        EXPECT_FALSE(lost);
    }
}

// A missing file and a directory both fail; the buffer is reset to one empty line in CR LF style
// with no encoding even though Lf was requested, and the lost pointer may be null.
TEST(SyntaxEditLoad, UnreadablePathGivesTheSystemMessageAndAnEmptyBuffer) {
    vltest::TempDir dir;
    const std::pair<std::string, const char*> cases[] = {
        {dir / "missing", "No such file or directory"},
        {dir.path().string(), nullptr},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        CSyntaxEditContextEx buffer;
        std::string error;
        EXPECT_EQ(buffer.LoadText(path, nullptr, LineEndingStyle::Lf, 65001, &error),
                  LoadTextResult::Failed);
        // Only the missing file has a fixed message; for the directory any non-empty error text is
        // accepted.
        if (message) {
            EXPECT_EQ(error, message);
        }
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Lines(buffer), (Strings{""}));
        EXPECT_EQ(buffer.GetLineEndingStyle(), kCrlf);
        EXPECT_EQ(buffer.GetEncodingKind(), EncodingKind::None);
    }
}

// The file has one CR LF, one LF and no final ending, so the load still reports mixed endings, but
// the Cr passed in becomes the style instead of the counted one.
TEST(SyntaxEditLoad, AGivenStyleIsKeptAndSavingCanChooseAnother) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "a\r\nb\nc");
    CSyntaxEditContextEx buffer;
    std::string error;
    EXPECT_EQ(buffer.LoadText(path, nullptr, kCr, 65001, &error), LoadTextResult::MixedEndings);
    EXPECT_EQ(buffer.GetLineEndingStyle(), kCr);
    EXPECT_EQ(buffer.Parser(), ParserForPath(path));
    ASSERT_TRUE(buffer.SaveText(path, false, &error, LineEndingStyle::Unspecified, true));
    EXPECT_EQ(vltest::ReadFile(path), "a\rb\rc");
    // A style given to SaveText overrides the buffer's own; the last line stays without an ending
    // in both saves.
    ASSERT_TRUE(buffer.SaveText(path, /*direct=*/true, &error, kCrlf, true));
    EXPECT_EQ(vltest::ReadFile(path), "a\r\nb\r\nc");
}

// With change tracking on, a save makes ChangeCounter equal SavedChangeCounter and sends the
// subscribed view exactly one notice; undo then leaves the saved state and redo returns to it.
TEST(SyntaxEditSave, SavedStateIsFoundAgainByUndoAndRedo) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f", "ab\n");
    CSyntaxEditContextEx buffer(/*trackChanges=*/true);
    RecordingView view;
    std::string error;
    ASSERT_EQ(buffer.LoadText(path, nullptr, LineEndingStyle::Unspecified, 65001, &error),
              LoadTextResult::Loaded);
    buffer.Subscribe(&view);
    buffer.InsertTextAt(nullptr, {2, 0}, "c", nullptr, 0, true);
    EXPECT_NE(buffer.ChangeCounter(), buffer.SavedChangeCounter());
    ASSERT_TRUE(buffer.SaveText(path, false, &error, LineEndingStyle::Unspecified, true));
    EXPECT_EQ(vltest::ReadFile(path), "abc\n");
    EXPECT_FALSE(buffer.IsModified());
    EXPECT_EQ(buffer.ChangeCounter(), buffer.SavedChangeCounter());
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].flags, 0x200u);
    EXPECT_EQ(view.notices[0].line, -1);

    buffer.UndoStep(nullptr, nullptr);
    EXPECT_TRUE(buffer.IsModified());
    buffer.RedoStep(nullptr, nullptr);
    EXPECT_FALSE(buffer.IsModified());

    // Saving without clearing the modified state keeps it.
    buffer.InsertTextAt(nullptr, {0, 0}, "x", nullptr, 0, true);
    ASSERT_TRUE(buffer.SaveText(dir / "other", false, &error, LineEndingStyle::Unspecified, false));
    EXPECT_TRUE(buffer.IsModified());
}

TEST(SyntaxEditSave, NewBufferIsWrittenInItsCodePageWithoutSignature) {
    vltest::TempDir dir;
    CSyntaxEditContextEx buffer;
    buffer.StartEmpty(kLf);
    buffer.InsertTextAt(nullptr, {0, 0}, "\xC3\xA9\nz", nullptr, 0, true);
    std::string error;
    // A new file gets the mode any new file of the program gets.
    const mode_t mask = ::umask(027);
    // The result is checked only after the umask is restored, so a failed save cannot leave the
    // mask changed for later tests.
    const bool saved =
        buffer.SaveText(dir / "new.txt", false, &error, LineEndingStyle::Unspecified, true);
    ::umask(mask);
    ASSERT_TRUE(saved) << error;
    // No signature is added; the text is written as held in memory.
    EXPECT_EQ(vltest::ReadFile(dir / "new.txt"), "\xC3\xA9\nz");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace vl

namespace vl {
namespace {

TEST(SyntaxEditLoad, TheExtensionChoosesTheLanguageWhoseStatesCarryAcrossLines) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(dir / "f.CPP", "int a; /* open\nstill\n*/ x\n");
    CSyntaxEditContextEx buffer;
    std::string error;
    ASSERT_EQ(buffer.LoadText(path, nullptr, LineEndingStyle::Unspecified, 65001, &error),
              LoadTextResult::Loaded);
    ASSERT_NE(buffer.Parser(), nullptr);
    EXPECT_EQ(buffer.Parser()->name, "C/C++");
    EXPECT_EQ(buffer.ParseStateOf(0), 0x4u);  // the block comment stays open
    EXPECT_EQ(buffer.ParseStateOf(1), 0x4u);
    EXPECT_EQ(buffer.ParseStateOf(2), 0x0u);

    // Loading another file into the same buffer replaces the parser; an unknown extension gets
    // Plain, which carries no state across lines.
    const std::string plain = vltest::WriteFile(dir / "notes.unknown", "/* x\n");
    ASSERT_EQ(buffer.LoadText(plain, nullptr, LineEndingStyle::Unspecified, 65001, &error),
              LoadTextResult::Loaded);
    EXPECT_EQ(buffer.Parser()->name, "Plain");
    EXPECT_EQ(buffer.ParseStateOf(0), 0x0u);
}

}  // namespace
}  // namespace vl
