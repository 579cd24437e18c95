// Comparison files: the reader over arbitrary bytes. A file that reads must write back a document
// that reads to the same requests: Format, read again, Format gives the same text, so that a
// comparison saved and reopened is the comparison that was opened. The round trip reads with
// defaults that add no folder option, since stored options add to those of the defaults.

#include <string>

#include "FuzzSupport.h"
#include "app/ComparisonFile.h"
#include "folder/FolderCompareOptionsEx.h"

namespace {

std::string g_first, g_second;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    g_first = vlfuzz::PrivateRoot() + "/work/in.cmp";
    g_second = vlfuzz::PrivateRoot() + "/work/again.cmp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!vlfuzz::WriteFile(g_first, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    {
        // As the program reads: new folder requests take the default options.
        vl::CComparisonFile::Requests requests;
        (void)vl::CComparisonFile().Read(g_first, requests);
    }
    vl::CFolderCompareOptionsEx noOptions;
    noOptions.ignoreSubfolderDifferences = false;
    const vl::CComparisonFile file(noOptions);
    vl::CComparisonFile::Requests requests;
    const bool read = file.Read(g_first, requests);
    VLFUZZ_CHECK(read || requests.empty(), "a failed read appended requests");
    if (!read) return 0;
    for (const auto& request : requests) VLFUZZ_CHECK(request != nullptr, "empty request");

    const std::string text = vl::CComparisonFile::Format(requests);
    if (!vlfuzz::WriteFile(g_second, text)) std::abort();
    vl::CComparisonFile::Requests again;
    VLFUZZ_CHECK(file.Read(g_second, again), "a written file does not read:\n" + text);
    VLFUZZ_CHECK(again.size() == requests.size(), "requests lost in writing:\n" + text);
    const std::string second = vl::CComparisonFile::Format(again);
    VLFUZZ_CHECK(second == text, "writing changed the requests:\n" + text + "\n---\n" + second);
    return 0;
}
