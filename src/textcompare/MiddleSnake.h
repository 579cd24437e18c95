#pragma once
// Internal to the line difference engine: the linear-space O(ND) search for a shortest edit
// script between the undiscarded lines of both sides, split at middle snakes, with the
// big-snake and too-expensive heuristics that keep the cost near linear.

#include "textcompare/LargeBuffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vl::linediff {

template <class Int>
class CMiddleSnake {
public:
    struct Sequence {
        const Int* classes;  // undiscarded classes
        const Int* index;    // middle line of each undiscarded entry
        char* changed;       // changed flags of the middle lines
        Int count;
    };

    CMiddleSnake(const Sequence& x, const Sequence& y, Int tooExpensiveFloor);
    // Marks the changed lines of both sides.
    void Run();

private:
    static constexpr Int kSnakeLimit = 20;  // a run this long counts as a big snake

    struct Partition {
        Int xmid, ymid;
        bool loMinimal, hiMinimal;
    };
    struct Range {
        Int xoff, xlim, yoff, ylim;
        bool findMinimal;
    };

    bool Equal(Int x, Int y) const { return m_x.classes[x] == m_y.classes[y]; }
    static constexpr Int kNoMeet = std::numeric_limits<Int>::min();
    Partition Split(const Range& r);
    template <bool Forward>
    Int Sweep(const Range& r, Int low, Int high, Int meetLow, Int meetHigh, bool& bigSnake);
    template <bool Forward, bool Check>
    Int Steps(const Range& r, Int from, Int to, bool& bigSnake);
    bool BigSnakeSplit(const Range& r, Int c, Int fmin, Int fmax, Int bmin, Int bmax,
                       Partition& part) const;
    Partition CheapestSplit(const Range& r, Int fmin, Int fmax, Int bmin, Int bmax) const;

    Sequence m_x, m_y;
    Int m_tooExpensive = 1;
    CLargeArray<Int> m_forwardStore, m_backwardStore;
    Int* m_fd = nullptr;  // furthest x reached forward, by diagonal x - y
    Int* m_bd = nullptr;  // furthest x reached backward
};

template <class Int>
CMiddleSnake<Int>::CMiddleSnake(const Sequence& x, const Sequence& y, Int tooExpensiveFloor)
    : m_x(x), m_y(y) {
    const Int diagonals = x.count + y.count + 3;
    for (Int d = diagonals; d != 0; d >>= 2) m_tooExpensive <<= 1;
    m_tooExpensive = std::max(m_tooExpensive, tooExpensiveFloor);
    m_forwardStore = CLargeArray<Int>(static_cast<size_t>(diagonals));
    m_backwardStore = CLargeArray<Int>(static_cast<size_t>(diagonals));
    m_fd = m_forwardStore.data() + y.count + 1;
    m_bd = m_backwardStore.data() + y.count + 1;
}

template <class Int>
void CMiddleSnake<Int>::Run() {
    // Each range is independent of the others, so a stack serves instead of recursion, whose
    // depth the heuristics do not bound.
    std::vector<Range> pending{Range{0, m_x.count, 0, m_y.count, false}};
    while (!pending.empty()) {
        Range r = pending.back();
        pending.pop_back();
        while (r.xoff < r.xlim && r.yoff < r.ylim && Equal(r.xoff, r.yoff)) ++r.xoff, ++r.yoff;
        while (r.xoff < r.xlim && r.yoff < r.ylim && Equal(r.xlim - 1, r.ylim - 1))
            --r.xlim, --r.ylim;
        if (r.xoff == r.xlim) {
            for (Int y = r.yoff; y < r.ylim; ++y) m_y.changed[m_y.index[y]] = 1;
        } else if (r.yoff == r.ylim) {
            for (Int x = r.xoff; x < r.xlim; ++x) m_x.changed[m_x.index[x]] = 1;
        } else {
            const Partition part = Split(r);
            pending.push_back(Range{part.xmid, r.xlim, part.ymid, r.ylim, part.hiMinimal});
            pending.push_back(Range{r.xoff, part.xmid, r.yoff, part.ymid, part.loMinimal});
        }
    }
}

template <class Int>
typename CMiddleSnake<Int>::Partition CMiddleSnake<Int>::Split(const Range& r) {
    Int* const fd = m_fd;
    Int* const bd = m_bd;
    const Int xoff = r.xoff, xlim = r.xlim, yoff = r.yoff, ylim = r.ylim;
    const Int dmin = xoff - ylim, dmax = xlim - yoff;
    const Int fmid = xoff - yoff, bmid = xlim - ylim;
    Int fmin = fmid, fmax = fmid, bmin = bmid, bmax = bmid;
    const bool odd = ((fmid - bmid) & 1) != 0;
    fd[fmid] = xoff;
    bd[bmid] = xlim;

    for (Int c = 1;; ++c) {
        bool bigSnake = false;
        if (fmin > dmin)
            fd[--fmin - 1] = -1;
        else
            ++fmin;
        if (fmax < dmax)
            fd[++fmax + 1] = -1;
        else
            --fmax;
        // The searches can only meet on diagonals that both have reached.
        Int meet = Sweep<true>(r, fmin, fmax, odd ? bmin : 1, odd ? bmax : 0, bigSnake);
        if (meet != kNoMeet) return Partition{fd[meet], fd[meet] - meet, true, true};

        if (bmin > dmin)
            bd[--bmin - 1] = std::numeric_limits<Int>::max();
        else
            ++bmin;
        if (bmax < dmax)
            bd[++bmax + 1] = std::numeric_limits<Int>::max();
        else
            --bmax;
        meet = Sweep<false>(r, bmin, bmax, odd ? 1 : fmin, odd ? 0 : fmax, bigSnake);
        if (meet != kNoMeet) return Partition{bd[meet], bd[meet] - meet, true, true};

        if (r.findMinimal) continue;

        Partition part{};
        if (c > 200 && bigSnake && BigSnakeSplit(r, c, fmin, fmax, bmin, bmax, part)) return part;
        if (c >= m_tooExpensive) return CheapestSplit(r, fmin, fmax, bmin, bmax);
    }
}

// One cost step of the search in one direction over the diagonals [low, high] of its parity.
// Returns the diagonal where it meets the other search, looked for only within [meetLow,
// meetHigh] (empty when meetLow > meetHigh), or kNoMeet. Diagonals outside that range are swept
// without the meeting test.
template <class Int>
template <bool Forward>
Int CMiddleSnake<Int>::Sweep(const Range& r, Int low, Int high, Int meetLow, Int meetHigh,
                             bool& bigSnake) {
    if (meetLow > meetHigh || meetHigh < low || meetLow > high) {
        Steps<Forward, false>(r, high, low, bigSnake);
        return kNoMeet;
    }
    // First diagonal at or below meetHigh, and last at or above meetLow, of the sweep's parity.
    const Int checkHigh = high > meetHigh ? meetHigh - ((high - meetHigh) & 1) : high;
    const Int checkLow = low < meetLow ? meetLow + ((meetLow - low) & 1) : low;
    if (checkHigh < high) Steps<Forward, false>(r, high, checkHigh + 2, bigSnake);
    if (checkLow <= checkHigh) {
        const Int meet = Steps<Forward, true>(r, checkHigh, checkLow, bigSnake);
        if (meet != kNoMeet) return meet;
    }
    if (checkLow > low) Steps<Forward, false>(r, checkLow - 2, low, bigSnake);
    return kNoMeet;
}

// Extends the diagonals from down to to, in steps of 2; the stores into the search vectors go
// through locals so that the compiler need not reload anything.
template <class Int>
template <bool Forward, bool Check>
Int CMiddleSnake<Int>::Steps(const Range& r, Int from, Int to, bool& bigSnake) {
    const Int* __restrict const xv = m_x.classes;
    const Int* __restrict const yv = m_y.classes;
    if constexpr (Forward) {
        Int* __restrict const fd = m_fd;
        const Int* __restrict const bd = m_bd;
        const Int xlim = r.xlim, ylim = r.ylim;
        for (Int d = from; d >= to; d -= 2) {
            Int x = std::max(fd[d - 1] + 1, fd[d + 1]);
            // Most diagonals start with a mismatch; only a match needs the snake followed.
            if (__builtin_expect(x < xlim && x - d < ylim && xv[x] == yv[x - d], 0)) {
                const Int x0 = x;
                const Int end = std::min(xlim, ylim + d);
                while (++x < end && xv[x] == yv[x - d]) {
                }
                bigSnake |= x - x0 > kSnakeLimit;
            }
            fd[d] = x;
            if (Check && bd[d] <= x) return d;
        }
    } else {
        const Int* __restrict const fd = m_fd;
        Int* __restrict const bd = m_bd;
        const Int xoff = r.xoff, yoff = r.yoff;
        for (Int d = from; d >= to; d -= 2) {
            Int x = std::min(bd[d - 1], bd[d + 1] - 1);
            if (__builtin_expect(x > xoff && x - d > yoff && xv[x - 1] == yv[x - 1 - d], 0)) {
                const Int x0 = x;
                const Int end = std::max(xoff, yoff + d);
                while (--x > end && xv[x - 1] == yv[x - 1 - d]) {
                }
                bigSnake |= x0 - x > kSnakeLimit;
            }
            bd[d] = x;
            if (Check && x <= fd[d]) return d;
        }
    }
    return kNoMeet;
}

// A diagonal that has made much progress for its cost and ends in a long snake is taken as if
// the searches had met there; for texts with a small constant density of changes this keeps the
// search linear.
template <class Int>
bool CMiddleSnake<Int>::BigSnakeSplit(const Range& r, Int c, Int fmin, Int fmax, Int bmin,
                                      Int bmax, Partition& part) const {
    const Int xoff = r.xoff, xlim = r.xlim, yoff = r.yoff, ylim = r.ylim;
    const Int fmid = xoff - yoff, bmid = xlim - ylim;
    int64_t best = 0;
    for (Int d = fmax; d >= fmin; d -= 2) {
        const Int dd = d - fmid;
        const Int x = m_fd[d], y = x - d;
        const int64_t v = (int64_t{x} - xoff) * 2 - dd;
        if (v > 12 * (int64_t{c} + (dd < 0 ? -dd : dd)) && v > best && xoff + kSnakeLimit <= x &&
            x < xlim && yoff + kSnakeLimit <= y && y < ylim) {
            Int k = 1;
            while (k <= kSnakeLimit && Equal(x - k, y - k)) ++k;
            if (k > kSnakeLimit) {
                best = v;
                part = Partition{x, y, true, false};
            }
        }
    }
    if (best > 0) return true;

    for (Int d = bmax; d >= bmin; d -= 2) {
        const Int dd = d - bmid;
        const Int x = m_bd[d], y = x - d;
        const int64_t v = (int64_t{xlim} - x) * 2 + dd;
        if (v > 12 * (int64_t{c} + (dd < 0 ? -dd : dd)) && v > best && xoff < x &&
            x <= xlim - kSnakeLimit && yoff < y && y <= ylim - kSnakeLimit) {
            Int k = 0;
            while (k < kSnakeLimit && Equal(x + k, y + k)) ++k;
            if (k == kSnakeLimit) {
                best = v;
                part = Partition{x, y, false, true};
            }
        }
    }
    return best > 0;
}

// The search has gone on too long: split at whichever end has made the most progress.
template <class Int>
typename CMiddleSnake<Int>::Partition CMiddleSnake<Int>::CheapestSplit(const Range& r, Int fmin,
                                                                      Int fmax, Int bmin,
                                                                      Int bmax) const {
    const Int xoff = r.xoff, xlim = r.xlim, yoff = r.yoff, ylim = r.ylim;
    Int fxyBest = -1, fxBest = 0;
    for (Int d = fmax; d >= fmin; d -= 2) {
        Int x = std::min(m_fd[d], xlim);
        Int y = x - d;
        if (ylim < y) x = ylim + d, y = ylim;
        if (fxyBest < x + y) fxyBest = x + y, fxBest = x;
    }
    Int bxyBest = std::numeric_limits<Int>::max(), bxBest = 0;
    for (Int d = bmax; d >= bmin; d -= 2) {
        Int x = std::max(xoff, m_bd[d]);
        Int y = x - d;
        if (y < yoff) x = yoff + d, y = yoff;
        if (x + y < bxyBest) bxyBest = x + y, bxBest = x;
    }
    if ((xlim + ylim) - bxyBest < fxyBest - (xoff + yoff))
        return Partition{fxBest, fxyBest - fxBest, true, false};
    return Partition{bxBest, bxyBest - bxBest, false, true};
}

}  // namespace vl::linediff
