#pragma once
// Internal to the line difference engine: lines that cannot match anything, or that match too
// much to help, are left out of the search and reported as changed at once.

#include "textcompare/LineDiffSides.h"


namespace vl::linediff {

// Marks of one line while discarding.
enum : char { kKeep = 0, kDiscard = 1, kProvisional = 2 };

// Cancels provisional lines from one end of a run (step 1 from its first line, -1 from its last)
// until three discards in a row stand, or a discard at least eight lines in.
template <class Int>
void ClearProvisionalNearEnd(char* end, Int length, Int step) {
    for (Int k = 0, consecutive = 0; k < length; ++k) {
        char& mark = end[k * step];
        if (k >= 8 && mark == kDiscard) break;
        if (mark == kProvisional) {
            consecutive = 0;
            mark = kKeep;
        } else if (mark == kKeep) {
            consecutive = 0;
        } else if (++consecutive == 3) {
            break;
        }
    }
}

// Settles provisional marks by the run rules: provisional lines are discarded only inside a run
// of discardable lines, and not where they are many.
template <class Int>
void SettleProvisionalMarks(char* marks, Int count) {
    for (Int i = 0; i < count; ++i) {
        if (marks[i] == kProvisional) {
            marks[i] = kKeep;
            continue;
        }
        if (marks[i] != kDiscard) continue;
        Int j = i;
        Int provisional = 0;
        for (; j < count && marks[j] != kKeep; ++j) provisional += marks[j] == kProvisional;
        while (j > i && marks[j - 1] == kProvisional) {
            marks[--j] = kKeep;
            --provisional;
        }
        const Int length = j - i;
        if (provisional * 4 > length) {
            for (Int k = i; k < j; ++k)
                if (marks[k] == kProvisional) marks[k] = kKeep;
            i = j - 1;  // the run now holds only discards
            continue;
        }
        Int minimum = 1;
        for (Int t = length >> 2; (t >>= 2) > 0;) minimum <<= 1;
        ++minimum;
        // Cancel every subrun of at least minimum provisional lines.
        for (Int k = 0, consecutive = 0; k < length; ++k) {
            if (marks[i + k] != kProvisional) {
                consecutive = 0;
            } else if (++consecutive == minimum) {
                k -= consecutive;  // back to the subrun's start, which the next steps cancel
            } else if (consecutive > minimum) {
                marks[i + k] = kKeep;
            }
        }
        const Int last = i + length - 1;
        ClearProvisionalNearEnd(marks + i, length, Int{1});
        ClearProvisionalNearEnd(marks + last, length, Int{-1});
        i = last;
    }
}

// Fills each side's undiscarded tables and sets the changed flag of every discarded line.
template <class Int>
void DiscardUnmatchableLines(Side<Int>& left, Side<Int>& right, Int classCount) {
    Side<Int>* sides[2] = {&left, &right};
    CLargeArray<Int> counts[2];
    for (int s = 0; s < 2; ++s) {
        counts[s] = CLargeArray<Int>(static_cast<size_t>(classCount));
        for (Int c : sides[s]->classes) ++counts[s][c];
    }
    for (int s = 0; s < 2; ++s) {
        Side<Int>& side = *sides[s];
        const CLargeArray<Int>& other = counts[1 - s];
        Int many = 5;
        for (Int t = side.lines / 64; (t >>= 2) > 0;) many *= 2;
        CLargeArray<char> marks(static_cast<size_t>(side.lines));  // all kKeep
        for (Int i = 0; i < side.lines; ++i) {
            const Int matches = other[side.classes[i]];
            if (matches == 0)
                marks[i] = kDiscard;
            else if (matches > many)
                marks[i] = kProvisional;
        }
        SettleProvisionalMarks(marks.data(), side.lines);

        Int kept = 0;
        for (Int i = 0; i < side.lines; ++i) kept += marks[i] == kKeep;
        side.undiscarded = CLargeArray<Int>(static_cast<size_t>(kept));
        side.realIndex = CLargeArray<Int>(static_cast<size_t>(kept));
        char* changed = side.Changed();
        for (Int i = 0, j = 0; i < side.lines; ++i) {
            if (marks[i] == kKeep) {
                side.undiscarded[j] = side.classes[i];
                side.realIndex[j++] = i;
            } else {
                changed[i] = 1;
            }
        }
    }
}

}  // namespace vl::linediff
