#include "binary/BinaryCompareContext.h"

#include <algorithm>
#include <cstring>

#include "binary/BinaryCompareObject.h"

namespace vl {
namespace {

// Bytes of each side looked at a time when the ranges of a stretch are collected.
constexpr int64_t kRangeBlock = 64 * 1024;

int64_t LengthOf(const CBinaryCompareObject* side) { return side ? side->GetLength() : 0; }

int KindOf(int64_t position, int64_t leftLength, int64_t rightLength, uint8_t left,
           uint8_t right) {
    if (position >= leftLength) return kBinaryRightOnly;
    if (position >= rightLength) return kBinaryLeftOnly;
    return left == right ? kBinaryEqual : kBinaryDiffer;
}

// Bytes of one side for a stretch of positions; what the side cannot deliver reads as zero, and
// the kinds say where the side ends.
void ReadSide(const CBinaryCompareObject* side, std::vector<uint8_t>& buffer, int64_t count,
              int64_t offset) {
    buffer.assign(static_cast<size_t>(count), 0);
    if (side && offset < side->GetLength())
        side->ReadBytes(buffer.data(), std::min(count, side->GetLength() - offset), offset);
}

}  // namespace

void CBinaryCompareContext::SetSides(CBinaryCompareObject* left, CBinaryCompareObject* right) {
    const std::lock_guard lock(m_compare.comparisonLock);
    m_compare.left = left;
    m_compare.right = right;
}

int CBinaryCompareContext::SetParameter(uint32_t value) {
    m_parameter = value;
    return 0;
}

int CBinaryCompareContext::CompareAll(const std::atomic<bool>& cancel) {
    SetState(kBinaryStateComparing);
    int64_t leftLength = 0, rightLength = 0;
    {
        const std::lock_guard lock(m_compare.comparisonLock);
        leftLength = LengthOf(m_compare.left);
        rightLength = LengthOf(m_compare.right);
    }
    if (leftLength != rightLength)
        SetState(kBinaryStateDifferent);
    else
        SetState(CompareContents(leftLength, cancel));
    return 1;
}

int CBinaryCompareContext::CompareContents(int64_t length, const std::atomic<bool>& cancel) {
    const int64_t block = std::min(length, kCompareBlock);
    std::vector<uint8_t> left(static_cast<size_t>(block)), right(static_cast<size_t>(block));
    for (int64_t offset = 0; offset < length && !cancel.load(std::memory_order_relaxed);) {
        const int64_t want = std::min(block, length - offset);
        int64_t gotLeft = 0, gotRight = 0;
        {
            // Each block is read as one version of both sides: an edit waits for it.
            const std::lock_guard lock(m_compare.comparisonLock);
            CBinaryCompareObject* l = m_compare.left;
            CBinaryCompareObject* r = m_compare.right;
            if (!l || !r) return LengthOf(l) == LengthOf(r) ? kBinaryStateIdentical
                                                              : kBinaryStateDifferent;
            // Edited since the comparison began: the next one reports on the new contents.
            if (l->GetLength() != length || r->GetLength() != length)
                return kBinaryStateDifferent;
            if (!l->RefreshCompareFile(*l) || !r->RefreshCompareFile(*r))
                return kBinaryStateUnreadable;
            gotLeft = l->ReadBytesFrom(l->CompareFile(), left.data(), want, offset);
            gotRight = r->ReadBytesFrom(r->CompareFile(), right.data(), want, offset);
        }
        // A file shortened or failing behind our back cannot be called equal or different.
        if (gotLeft < want || gotRight < want) return kBinaryStateUnreadable;
        // The first difference settles the state; reading on would only cost time.
        if (std::memcmp(left.data(), right.data(), static_cast<size_t>(want)) != 0)
            return kBinaryStateDifferent;
        offset += want;
    }
    return kBinaryStateIdentical;
}

int CBinaryCompareContext::CompareEqualLength(const std::atomic<bool>& cancel) {
    const std::lock_guard lock(m_compare.comparisonLock);
    CBinaryCompareObject* l = m_compare.left;
    CBinaryCompareObject* r = m_compare.right;
    if (!l || !r || l->GetLength() != r->GetLength()) return kBinaryStateDifferent;
    std::vector<uint8_t> left(kEqualLengthBlock), right(kEqualLengthBlock);
    int result = kBinaryStateIdentical;
    for (int64_t offset = 0; offset < l->GetLength() && !cancel.load(std::memory_order_relaxed);) {
        const int64_t want = std::min(kEqualLengthBlock, l->GetLength() - offset);
        const int64_t gotLeft = l->ReadBytes(left.data(), want, offset);
        const int64_t gotRight = r->ReadBytes(right.data(), want, offset);
        if (gotLeft != gotRight || gotLeft == 0) return 0;
        if (std::memcmp(left.data(), right.data(), static_cast<size_t>(gotLeft)) != 0)
            result = kBinaryStateDifferent;
        offset += gotLeft;
    }
    return result;
}

int CBinaryCompareContext::KindAt(int64_t position) const {
    const int64_t leftLength = LengthOf(m_compare.left);
    const int64_t rightLength = LengthOf(m_compare.right);
    if (position >= leftLength) return kBinaryRightOnly;
    if (position >= rightLength) return kBinaryLeftOnly;
    uint8_t left = 0, right = 0;
    m_compare.left->ReadBytes(&left, 1, position);
    m_compare.right->ReadBytes(&right, 1, position);
    return left == right ? kBinaryEqual : kBinaryDiffer;
}

size_t CBinaryCompareContext::CollectRanges(std::vector<BinaryDiffRange>& ranges, int64_t from,
                                            int64_t to) const {
    ranges.clear();
    const int64_t leftLength = LengthOf(m_compare.left);
    const int64_t rightLength = LengthOf(m_compare.right);
    int64_t end = std::max(leftLength, rightLength);
    if (to != -1 && to < end) end = to;
    const int64_t start = from == -1 ? 0 : std::max<int64_t>(from, 0);
    std::vector<uint8_t> left, right;
    BinaryDiffRange open{0, 0, 0};  // kind 0: no run is open
    for (int64_t offset = start; offset < end; offset += kRangeBlock) {
        const int64_t count = std::min(kRangeBlock, end - offset);
        ReadSide(m_compare.left, left, count, offset);
        ReadSide(m_compare.right, right, count, offset);
        // Most of two similar files is equal: a stretch held by both sides that matches whole
        // needs no look at each position.
        if (open.kind == 0 && offset + count <= std::min(leftLength, rightLength) &&
            std::memcmp(left.data(), right.data(), static_cast<size_t>(count)) == 0)
            continue;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t position = offset + i;
            const int kind = KindOf(position, leftLength, rightLength, left[static_cast<size_t>(i)],
                                    right[static_cast<size_t>(i)]);
            if (kind == open.kind) continue;
            if (open.kind != 0) ranges.push_back({open.start, position, open.kind});
            open = kind == kBinaryEqual ? BinaryDiffRange{0, 0, 0}
                                        : BinaryDiffRange{position, 0, kind};
        }
    }
    if (open.kind != 0) ranges.push_back({open.start, end, open.kind});
    return ranges.size();
}

}  // namespace vl
