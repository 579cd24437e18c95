#pragma once
// The comparison of two byte buffers position by position: byte n of the left side with byte n
// of the right side, with no alignment. It gives an overall state, computed by a worker thread
// (CBinaryCompareThread), and the difference kind of any position, asked for while drawing, so
// that both always follow the current, possibly edited, contents.
//
//     CBinaryCompareContext context;
//     CBinaryCompareObject left(&context), right(&context);
//     left.Load(a); right.Load(b);
//     context.SetSides(&left, &right);
//     std::atomic<bool> cancel{false};
//     context.CompareAll(cancel);   // state 1 identical, 4 different, -1 a side unreadable

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vl {

class CBinaryCompareObject;

// The difference kind of one position.
enum BinaryDiffKind : int {
    kBinaryEqual = 1,      // both sides hold it, equal bytes
    kBinaryDiffer = 2,     // both sides hold it, different bytes
    kBinaryLeftOnly = 4,   // beyond the end of the right side
    kBinaryRightOnly = 8,  // at or beyond the end of the left side
};

// The states of a binary comparison (the numbers of the comparison result).
enum BinaryCompareState : int {
    kBinaryStateUnreadable = -1,  // a side could not be read for the comparison
    kBinaryStateUnknown = 0,
    kBinaryStateIdentical = 1,
    kBinaryStateDifferent = 4,
    kBinaryStateComparing = 5,
};

// Positions [start, end) of one difference kind other than 1.
struct BinaryDiffRange {
    int64_t start = 0;
    int64_t end = 0;
    int kind = kBinaryDiffer;

    bool operator==(const BinaryDiffRange&) const = default;
};

// The two sides and the lock that their changes and the worker's reads take in turn.
class CBinaryCompare {
public:
    CBinaryCompareObject* left = nullptr;   // not owned
    CBinaryCompareObject* right = nullptr;  // not owned
    std::mutex comparisonLock;
};

class CBinaryCompareContext {
public:
    // Bytes read from each side at a time by the overall comparison.
    static constexpr int64_t kCompareBlock = 256 * 1024;
    // Bytes read at a time by the equality test of equal lengths.
    static constexpr int64_t kEqualLengthBlock = 16384;

    CBinaryCompareContext() = default;
    virtual ~CBinaryCompareContext() = default;
    CBinaryCompareContext(const CBinaryCompareContext&) = delete;
    CBinaryCompareContext& operator=(const CBinaryCompareContext&) = delete;

    virtual int GetState() const { return m_state.load(); }
    // The state before.
    virtual int SetState(int state) { return m_state.exchange(state); }
    virtual void SetSides(CBinaryCompareObject* left, CBinaryCompareObject* right);
    virtual int SetParameter(uint32_t value);
    // Computes the overall state and stores it; always 1. Runs on the worker.
    virtual int CompareAll(const std::atomic<bool>& cancel);
    // 1 when two sides of equal length hold equal bytes, 4 when not (or their lengths differ), 0
    // when they could not be read alike.
    virtual int CompareEqualLength(const std::atomic<bool>& cancel);
    virtual int KindAt(int64_t position) const;
    // The maximal runs of one kind other than 1 in [from, to) (from -1: 0; to -1: the end);
    // the number of ranges.
    virtual size_t CollectRanges(std::vector<BinaryDiffRange>& ranges, int64_t from,
                                 int64_t to) const;

    CBinaryCompareObject* Left() const { return m_compare.left; }
    CBinaryCompareObject* Right() const { return m_compare.right; }
    std::mutex& ComparisonLock() { return m_compare.comparisonLock; }
    uint32_t Parameter() const { return m_parameter; }

private:
    int CompareContents(int64_t length, const std::atomic<bool>& cancel);

    std::atomic<int> m_state{kBinaryStateUnknown};
    CBinaryCompare m_compare;
    uint32_t m_parameter = 0;
};

}  // namespace vl
