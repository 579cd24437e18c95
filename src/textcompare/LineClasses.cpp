#include "textcompare/LineClasses.h"

namespace vl::linediff {

namespace {

bool IsPrime(uint32_t n) {
    if (n < 2) return false;
    for (uint32_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Under whitespace mode 1, when one line has a space and the other a tab at the same place, the
// whole runs of blanks must end in the same column.
bool BlankRunsMeet(const unsigned char*& a, const unsigned char*& b, unsigned& ca, unsigned& cb,
                   uint64_t& column, uint64_t tabSize) {
    uint64_t columnB = column;
    for (;; ca = *a++) {
        if (ca == ' ')
            ++column;
        else if (ca == '\t')
            column += tabSize - column % tabSize;
        else
            break;
    }
    for (;; cb = *b++) {
        if (cb == ' ')
            ++columnB;
        else if (cb == '\t')
            columnB += tabSize - columnB % tabSize;
        else
            break;
    }
    return column == columnB;
}

// Under whitespace mode 2, a run of whitespace reads as one space, or as the end of the line when
// it reaches the line feed. On return p is just past the byte that c now stands for.
void ReadSpaceRun(const unsigned char*& p, unsigned& c, const bool* space) {
    if (!space[c]) return;
    while (c != '\n') {
        c = *p++;
        if (!space[c]) {
            --p;
            c = ' ';
            break;
        }
    }
}

}  // namespace

uint32_t LargestPrimeBelowPowerOfTwo(int bits) {
    uint32_t n = bits >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << bits) - 1;
    while (!IsPrime(n)) --n;
    return n;
}

bool LinesEqual(const unsigned char* a, const unsigned char* b, const LineRules& rules) {
    const bool* space = rules.bytes->space;
    const unsigned char* lower = rules.bytes->lower;
    const uint64_t tabSize = static_cast<uint64_t>(rules.tabSize);
    const unsigned char* const startA = a;
    const unsigned char* const startB = b;
    uint64_t column = 0;
    for (;;) {
        unsigned ca = *a++;
        unsigned cb = *b++;
        if (ca != cb) {
            switch (rules.whitespaceMode) {
                case 3:
                    while (space[ca] && ca != '\n') ca = *a++;
                    while (space[cb] && cb != '\n') cb = *b++;
                    break;
                case 2:
                    ReadSpaceRun(a, ca, space);
                    ReadSpaceRun(b, cb, space);
                    if (ca != cb) {
                        // A single space on one side against a run on the other: the run was
                        // entered one byte late, so step back and compare it as a whole.
                        if (cb == ' ' && ca != '\n' && startA + 1 < a && space[a[-2]]) {
                            --a;
                            continue;
                        }
                        if (ca == ' ' && cb != '\n' && startB + 1 < b && space[b[-2]]) {
                            --b;
                            continue;
                        }
                    }
                    break;
                case 1:
                    if ((ca == ' ' && cb == '\t') || (ca == '\t' && cb == ' ')) {
                        if (!BlankRunsMeet(a, b, ca, cb, column, tabSize)) return false;
                    }
                    break;
                default:
                    break;
            }
            if (rules.ignoreCase) {
                ca = lower[ca];
                cb = lower[cb];
            }
            if (ca != cb) return false;
        }
        if (ca == '\n') return true;
        column += ca == '\t' ? tabSize - column % tabSize : 1;
    }
}

}  // namespace vl::linediff
