// The compare methods of a row with two sides: facts of the entries, lazily read facts, and the
// contents compared byte by byte or line by line.

#include <algorithm>
#include <cstring>
#include <memory>

#include "folder/FolderCompareItem.h"
#include "platform/FileDescriptor.h"
#include "platform/FileStatus.h"
#include "textcompare/TextDiffCommands.h"

namespace vl {
namespace {

// Large reads in step: the comparison of big trees is bound by the reads, not by memcmp.
constexpr size_t kContentBlock = 256 * 1024;

// Counts the difference sections, trivial ones too.
class CSectionCounter : public CTextDiffReceiver {
public:
    void AddSection(const CTextDiffSection&) override { ++count; }
    size_t count = 0;
};

// 1 same, 4 different, 6 error (a side that cannot be opened or read, or that changes length
// while it is read). The two sides were listed with the same size.
int32_t CompareFileContents(const CFolderItem& left, const CFolderItem& right) {
    const UniqueFd a = left.OpenContent();
    const UniqueFd b = right.OpenContent();
    if (!a || !b) return kResultError;
    CContentReader readerA(a.get(), left.ContentSize());
    CContentReader readerB(b.get(), right.ContentSize());
    // One buffer for every comparison of the thread: a fresh one per file would be mapped and
    // faulted in again for each of a tree's many small files.
    thread_local const std::unique_ptr<char[]> blocks(new char[2 * kContentBlock]);
    char* const blockA = blocks.get();
    char* const blockB = blocks.get() + kContentBlock;
    for (;;) {
        const ssize_t gotA = readerA.Next(blockA, kContentBlock);
        const ssize_t gotB = readerB.Next(blockB, kContentBlock);
        if (gotA < 0 || gotB < 0 || gotA != gotB) return kResultError;
        if (gotA == 0) return kResultIdentical;
        if (std::memcmp(blockA, blockB, static_cast<size_t>(gotA)) != 0) return kResultDifferent;
    }
}

// Only a regular file is read whole: a link to a FIFO would wait for a writer forever.
bool ReadRegularText(const std::string& path, CTextCompareInput& input) {
    FileStatus status;
    if (!GetFileStatus(path, status) || !status.IsRegular()) return false;
    std::string error;
    return ReadTextCompareInput(path, input, error);
}

// Every line ending as a line feed: a CR before a LF goes, a lone CR becomes a LF.
void UnifyLineEndings(CTextCompareInput& input) {
    char* const data = input.Data();
    const size_t size = input.Size();
    const void* first = std::memchr(data, '\r', size);
    if (!first) return;
    size_t out = static_cast<size_t>(static_cast<const char*>(first) - data);
    for (size_t in = out; in < size; ++in) {
        if (data[in] != '\r')
            data[out++] = data[in];
        else if (in + 1 == size || data[in + 1] != '\n')
            data[out++] = '\n';
    }
    input.Truncate(out);
}

int Sign(bool greater, bool less) {
    return greater ? 1 : (less ? -1 : 0);
}

}  // namespace

void CFolderCompareItem::CompareKinds() {
    if (m_sides[0]->ReadKind(false) != m_sides[1]->ReadKind(false)) diffBits |= kDiffKind;
}

void CFolderCompareItem::CompareTimes() {
    if (m_sides[0]->GetModifiedFileTime() != m_sides[1]->GetModifiedFileTime())
        diffBits |= kDiffTime;
}

void CFolderCompareItem::CompareSizes() {
    if (m_sides[0]->GetSize() != m_sides[1]->GetSize()) diffBits |= kDiffSize;
}

void CFolderCompareItem::CompareAttributes() {
    if (m_sides[0]->attributes != m_sides[1]->attributes) diffBits |= kDiffAttributes;
}

void CFolderCompareItem::CompareVersions() {
    const tagFILE_VERSON_INFO left = m_sides[0]->ReadVersion(false);
    const tagFILE_VERSON_INFO right = m_sides[1]->ReadVersion(false);
    if (left.versionMS != right.versionMS || left.versionLS != right.versionLS)
        diffBits |= kDiffVersion;
}

void CFolderCompareItem::CompareCrcs() {
    contentResult = kResultIdentical;
    if (m_sides[0]->ReadCrc(false) != m_sides[1]->ReadCrc(false)) {
        contentResult = kResultDifferent;
        diffBits |= kDiffCrc;
    }
}

void CFolderCompareItem::CompareBinary() {
    contentResult = kResultIdentical;
    // Different lengths differ without a read.
    if (m_sides[0]->GetSize() != m_sides[1]->GetSize()) {
        contentResult = kResultDifferent;
        return;
    }
    contentResult = CompareFileContents(*m_sides[0], *m_sides[1]);
}

void CFolderCompareRequest::SetTextMethods(uint32_t textMethods, const std::string& pattern,
                                           int tabSize) {
    text = TextCompareSettingsFromMethods(textMethods, pattern, tabSize);
    textIgnoresLineEndings = (textMethods & kTextIgnoreLineEndings) != 0;
}

void CFolderCompareItem::CompareText(const CTextCompareSettings& settings, bool ignoreLineEndings) {
    if (m_sides[0]->ReadKind(false) != 1 || m_sides[1]->ReadKind(false) != 1) {
        CompareBinary();
        return;
    }
    CTextCompareInput left, right;
    if (!ReadRegularText(m_sides[0]->GetFullPath(), left) ||
        !ReadRegularText(m_sides[1]->GetFullPath(), right)) {
        contentResult = kResultError;
        return;
    }
    // The engine ends lines at LF only; a CR is a byte of the line.
    if (ignoreLineEndings) {
        UnifyLineEndings(left);
        UnifyLineEndings(right);
    }
    CTextCompare engine(settings);
    CSectionCounter sections;
    if (!engine.Run(std::move(left), std::move(right), sections)) {
        contentResult = kResultError;
        return;
    }
    contentResult = sections.count == 0 ? kResultIdentical : kResultDifferent;
}

int CompareTimeSign(const CFolderItem& left, const CFolderItem& right) {
    const int64_t a = left.GetModifiedFileTime(), b = right.GetModifiedFileTime();
    return Sign(a > b, a < b);
}

int CompareSizeSign(const CFolderItem& left, const CFolderItem& right) {
    return Sign(left.GetSize() > right.GetSize(), left.GetSize() < right.GetSize());
}

int CompareVersionSign(const CFolderItem& left, const CFolderItem& right) {
    if (left.versionMS != right.versionMS) return Sign(left.versionMS > right.versionMS, true);
    return Sign(left.versionLS > right.versionLS, left.versionLS < right.versionLS);
}

}  // namespace vl
