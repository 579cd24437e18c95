#pragma once
// Internal to the line difference engine: tidying the changed lines into blocks placed where a
// reader expects them, and walking them as changes.

#include "textcompare/LineDiffSides.h"

namespace vl::linediff {

// Slides each block of changed lines of side as late as it can go, unless it can be placed
// against a change in the other side; merges blocks that come to touch.
template <class Int>
void ShiftBoundaries(Side<Int>& side, Side<Int>& otherSide) {
    char* changed = side.Changed();
    const char* other = otherSide.Changed();
    const Int* classes = side.classes.data();
    const Int end = side.lines;
    Int i = 0, j = 0;
    for (;;) {
        while (i < end && !changed[i]) {
            while (other[j++]) {
            }
            ++i;
        }
        if (i == end) break;
        Int start = i;
        while (changed[++i]) {
        }
        while (other[j]) ++j;

        Int runLength, corresponding;
        do {
            runLength = i - start;
            while (start > 0 && classes[start - 1] == classes[i - 1]) {
                changed[--start] = 1;
                changed[--i] = 0;
                while (changed[start - 1]) --start;
                while (other[--j]) {
                }
            }
            corresponding = other[j - 1] ? i : end;
            while (i != end && classes[start] == classes[i]) {
                changed[start++] = 0;
                changed[i++] = 1;
                while (changed[i]) ++i;
                while (other[++j]) corresponding = i;
            }
        } while (runLength != i - start);

        while (corresponding < i) {
            changed[--start] = 1;
            changed[--i] = 0;
            while (other[--j]) {
            }
        }
    }
}

// Calls emit(leftFirst, leftCount, rightFirst, rightCount) for each change in ascending order:
// the maximal runs of changed lines on either side between two pairs of matching lines.
template <class Int, class Emit>
void ForEachChange(Side<Int>& left, Side<Int>& right, Emit emit) {
    const char* c0 = left.Changed();
    const char* c1 = right.Changed();
    Int i0 = 0, i1 = 0;
    while (i0 <= left.lines && i1 <= right.lines && (i0 < left.lines || i1 < right.lines)) {
        if (c0[i0] || c1[i1]) {
            const Int s0 = i0, s1 = i1;
            while (c0[i0]) ++i0;
            while (c1[i1]) ++i1;
            emit(s0, i0 - s0, s1, i1 - s1);
        }
        ++i0;
        ++i1;
    }
}

}  // namespace vl::linediff
