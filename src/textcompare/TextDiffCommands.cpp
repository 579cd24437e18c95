#include "textcompare/TextDiffCommands.h"

#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "textcompare/TextDiffSectionList.h"

#include <cerrno>
#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <string>

namespace vl {

namespace {

// Memory for ReadToEnd: a larger input takes over what was read so far.
char* GrowInput(CTextCompareInput& input, size_t capacity, size_t used) {
    CTextCompareInput larger = CTextCompareInput::WithSize(capacity);
    if (used > 0) std::copy(input.Data(), input.Data() + used, larger.Data());
    input = std::move(larger);
    return input.Data();
}

std::string Range(int32_t first, int32_t last) {
    // A side without lines names the line before which the other side's lines stand.
    if (last <= first) return std::to_string(last < first ? last + 1 : first + 1);
    return std::to_string(first + 1) + "," + std::to_string(last + 1);
}

}  // namespace

bool ReadTextCompareInput(const std::string& path, CTextCompareInput& input, std::string& error,
                          uint64_t maxStreamBytes) {
    const UniqueFd file = OpenFile(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0) {
        error = SystemErrorText(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = SystemErrorText(EISDIR);
        return false;
    }
    // Read to the end, not to the reported size: a file that shrinks or grows meanwhile is compared
    // as it was read, and pipes, devices and /proc files, which report no useful size, are read
    // like any other, up to the same limit as every other reader of whole files.
    const uint64_t size = S_ISREG(status.st_mode) ? static_cast<uint64_t>(status.st_size) : 0;
    CTextCompareInput buffer;
    const IoResult got = ReadToEnd(
        file.get(), size, std::max(size, maxStreamBytes),
        [&buffer](size_t capacity, size_t used) { return GrowInput(buffer, capacity, used); });
    if (!got.Ok()) {
        error = SystemErrorText(got.error);
        return false;
    }
    buffer.Truncate(got.size);
    input = std::move(buffer);
    return true;
}

std::string FormatDiffCommand(const CTextDiffSection& s) {
    const bool left = s.lastLeftLine >= s.firstLeftLine;
    const bool right = s.lastRightLine >= s.firstRightLine;
    const char command = !left ? 'a' : !right ? 'd' : 'c';
    std::string text = Range(s.firstLeftLine, s.lastLeftLine) + command +
                       Range(s.firstRightLine, s.lastRightLine);
    if (s.kind == TextDiffKind::Trivial) text += " t";
    return text;
}

int WriteFileDifferences(const std::string& leftPath, const std::string& rightPath,
                         const CTextCompareSettings& settings, std::FILE* out, std::FILE* err,
                         const std::string& program) {
    CTextDiffSectionList sections;
    try {
        CTextCompareInput inputs[2];
        const std::string* paths[2] = {&leftPath, &rightPath};
        for (int i = 0; i < 2; ++i) {
            std::string error;
            if (!ReadTextCompareInput(*paths[i], inputs[i], error)) {
                std::fprintf(err, "%s: %s: %s\n", program.c_str(), paths[i]->c_str(),
                             error.c_str());
                return 2;
            }
        }
        CTextCompare engine(settings);
        if (!engine.Run(std::move(inputs[0]), std::move(inputs[1]), sections))
            throw std::bad_alloc();  // the list is incomplete
    } catch (const std::bad_alloc&) {
        std::fprintf(err, "%s: %s\n", program.c_str(), SystemErrorText(ENOMEM).c_str());
        return 2;
    }
    bool changed = false;
    for (int i = 0; i < sections.GetCount(); ++i) {
        const CTextDiffSection section = sections.GetAt(i);
        changed = changed || section.kind != TextDiffKind::Trivial;
        std::fprintf(out, "%s\n", FormatDiffCommand(section).c_str());
    }
    if (const int failure = FlushStream(out)) {
        std::fprintf(err, "%s: standard output: %s\n", program.c_str(),
                     SystemErrorText(failure).c_str());
        return 2;
    }
    return changed ? 1 : 0;
}

}  // namespace vl
