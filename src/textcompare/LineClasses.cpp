#include "textcompare/LineClasses.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vl::linediff {

namespace {

bool IsPrime(uint32_t n) {
    if (n < 2) return false;
    for (uint32_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Moves p past a run of spaces and tabs that starts with c, counting its columns; c is left at
// the first byte after the run.
void SkipBlankRun(const unsigned char*& p, unsigned& c, uint64_t& column, uint64_t tabSize) {
    for (;; c = *p++) {
        if (c == ' ')
            ++column;
        else if (c == '\t')
            column += tabSize - column % tabSize;
        else
            break;
    }
}

// Under whitespace mode 1, when one line has a space and the other a tab at the same place, the
// whole runs of blanks must end in the same column.
bool BlankRunsMeet(const unsigned char*& a, const unsigned char*& b, unsigned& ca, unsigned& cb,
                   uint64_t& column, uint64_t tabSize) {
    uint64_t columnB = column;
    SkipBlankRun(a, ca, column, tabSize);
    SkipBlankRun(b, cb, columnB, tabSize);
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

size_t CountLineFeeds(const unsigned char* p, size_t size) {
    size_t count = 0;
    size_t i = 0;
#ifdef __SSE2__
    // Sixteen bytes a step; the byte counters are summed before any of them can overflow.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (size - i >= 16) {
        __m128i counters = _mm_setzero_si128();
        for (int step = 0; step < 255 && size - i >= 16; ++step, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < size; ++i) count += p[i] == '\n';
    return count;
}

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
                case WhitespaceMode::AllWhitespace:
                    while (space[ca] && ca != '\n') ca = *a++;
                    while (space[cb] && cb != '\n') cb = *b++;
                    break;
                case WhitespaceMode::WhitespaceDifferences:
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
                case WhitespaceMode::TabExpansion:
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
        // Columns as hashing counts them, so that lines it puts in one bucket compare equal.
        if (ca == '\t')
            column += tabSize - column % tabSize;
        else if (ca == '\b')
            column -= column > 0;
        else if (ca == '\r')
            column = 0;
        else
            ++column;
    }
}

}  // namespace vl::linediff
