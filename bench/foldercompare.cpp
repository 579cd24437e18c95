// Compares two folder trees with the folder comparer, whole tree at once, and prints nothing but
// the count of file rows, so that bench/foldercompare.sh times the comparison alone.
//
//     foldercompare LEFT RIGHT [METHODS]     METHODS as the command line's words (lmtime|size)
//     foldercompare --crc-floor [MIB]        times zlib's crc32 over MIB MiB in memory

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "framework/OptionWords.h"
#include "folder/FolderCompareItem.h"

namespace {

size_t CountFileRows(const vl::CFolderCompareItem& row) {
    size_t count = 0;
    if (row.GetChildren())
        for (const auto& child : *row.GetChildren())
            count += child->IsFolder() ? CountFileRows(*child) : 1;
    return count;
}

int CrcFloor(size_t mebibytes) {
    std::vector<unsigned char> bytes(mebibytes << 20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    const auto start = vlbench::Clock::now();
    const uLong crc = crc32_z(crc32(0L, Z_NULL, 0), bytes.data(), bytes.size());
    const double seconds = vlbench::Seconds(start);
    std::printf("crc32 of %zu MiB: %.3f s (%.0f MiB/s), %08lx\n", mebibytes, seconds,
                static_cast<double>(mebibytes) / seconds, crc);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--crc-floor")
        return CrcFloor(argc >= 3 ? std::strtoul(argv[2], nullptr, 10) : 1024);
    if (argc < 3) {
        std::fprintf(stderr, "usage: foldercompare LEFT RIGHT [METHODS] | --crc-floor [MIB]\n");
        return 2;
    }
    vl::CFolderCompareRequest request;
    if (argc >= 4) request.methods = vl::ParseOptionWords(vl::FolderMethodWords(), argv[3]);
    request.options |= vl::kFolderOptionAutoScanSubfolders;
    const auto root = vl::CFolderCompareItem::MakeRoot(argv[1], argv[2]);
    if (!root) return 2;
    root->CompareChildren(request, 2, true, true, nullptr, nullptr);
    std::printf("%zu file rows, root %s\n", CountFileRows(*root),
                vl::CompareResultText(root->GetCode()));
    return 0;
}
