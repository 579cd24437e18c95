// Text loading: arbitrary bytes read by LoadText as the program reads a file (signatures pick the
// Unicode kinds, otherwise the chosen code page applies), then saved by SaveText as the program
// saves it. What loads as text without loss, in one line-ending style, must save back byte for
// byte.
//
// Input: a code page byte, then the file's bytes.

#include <string>

#include "FuzzSupport.h"
#include "platform/CodePages.h"
#include "text/SyntaxEditContextEx.h"

namespace {

std::string g_input, g_output;

// The default (UTF-8), single-byte pages of several families, the double-byte Asian pages and
// the 16-bit pages read unit by unit.
constexpr int kCodePages[] = {65001, 1252, 28591, 20866, 437,  1251, 10000, 28605,
                              932,   936,  949,   950,   1200, 1201, 874,   1255};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    g_input = vlfuzz::PrivateRoot() + "/work/in.txt";
    g_output = vlfuzz::PrivateRoot() + "/work/out.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vlfuzz::Input input(data, size);
    const int codePage = kCodePages[input.Byte() % std::size(kCodePages)];
    const std::string_view bytes = input.Rest();
    if (!vlfuzz::WriteFile(g_input, bytes)) std::abort();

    vl::CSyntaxEditContextEx buffer;
    bool lost = false;
    std::string error;
    const vl::LoadTextResult result =
        buffer.LoadText(g_input, &lost, vl::LineEndingStyle::Unspecified, codePage, &error);
    VLFUZZ_CHECK(result == vl::LoadTextResult::Loaded ||
                     result == vl::LoadTextResult::MixedEndings ||
                     result == vl::LoadTextResult::Binary || result == vl::LoadTextResult::Failed,
                 "unknown load result");
    VLFUZZ_CHECK(buffer.LineCount() >= 1, "a buffer without lines");
    if (result != vl::LoadTextResult::Loaded || lost) return 0;

    VLFUZZ_CHECK(buffer.SaveText(g_output, /*direct=*/false, &error,
                                 vl::LineEndingStyle::Unspecified, /*clearModified=*/true),
                 "save failed: " + error);
    std::string saved;
    VLFUZZ_CHECK(vlfuzz::ReadFile(g_output, saved), "saved file missing");
    VLFUZZ_CHECK(saved == bytes, "saved bytes differ (code page " + std::to_string(codePage) +
                                     ", loaded as " + std::to_string(buffer.GetCodePage()) + ", " +
                                     std::to_string(saved.size()) + " bytes against " +
                                     std::to_string(bytes.size()) + ")");
    std::remove(g_output.c_str());
    return 0;
}
