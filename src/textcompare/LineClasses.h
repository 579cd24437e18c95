#pragma once
// Internal to the line difference engine: hashing the middle lines of both sides into
// equivalence classes, so that the search compares small integers instead of text.

#include "textcompare/LineDiffSides.h"
#include "textcompare/TextCompare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vl::linediff {

struct LineRules {
    const ByteTables* bytes = nullptr;
    WhitespaceMode whitespaceMode = WhitespaceMode::Exact;
    bool ignoreCase = false;
    int tabSize = 4;
};

// Whether two lines, each read up to its line feed, are equal under the rules.
bool LinesEqual(const unsigned char* a, const unsigned char* b, const LineRules& rules);

// Number of line feeds in [p, p + size).
size_t CountLineFeeds(const unsigned char* p, size_t size);

// Largest prime below 2^bits.
uint32_t LargestPrimeBelowPowerOfTwo(int bits);

template <class Int>
class CLineClasses {
public:
    CLineClasses(const LineRules& rules, Side<Int>& left, Side<Int>& right);
    // Fills lineStart and classes of both sides; returns the number of classes + 1.
    Int Build();

private:
    struct ClassRecord {
        Int next;       // next class in the same bucket, 0 ends the chain
        uint32_t hash;
        Int start;      // first line seen: offset in the left text, or left length + offset
        Int length;     // without the line feed
    };

    template <WhitespaceMode Mode, bool Fold>
    void HashSide(int sideIndex);
    void ClassifySide(int sideIndex);
    // An incomplete last line has a bucket of its own in whitespace modes 0 and 1, so that it
    // can only match the other side's incomplete last line.
    Int FindOrAdd(int sideIndex, const unsigned char* line, Int length, uint32_t hash,
                  uint32_t bucket);
    const unsigned char* LineAt(Int start) const;

    LineRules m_rules;
    Side<Int>* m_sides[2];
    CLargeArray<Int> m_buckets;  // the last one holds the incomplete last lines
    uint32_t m_bucketCount = 0;
    CLargeArray<ClassRecord> m_classes;
    Int m_classCount = 0;
};

inline uint32_t HashStep(uint32_t h, unsigned c) { return ((h << 7) | (h >> 25)) + c; }

template <class Int>
CLineClasses<Int>::CLineClasses(const LineRules& rules, Side<Int>& left, Side<Int>& right)
    : m_rules(rules), m_sides{&left, &right} {}

template <class Int>
const unsigned char* CLineClasses<Int>::LineAt(Int start) const {
    const Int leftLength = m_sides[0]->length;
    return start < leftLength ? m_sides[0]->text + start : m_sides[1]->text + (start - leftLength);
}

template <class Int>
Int CLineClasses<Int>::Build() {
    Int lines = 0;
    for (Side<Int>* side : m_sides) {
        // The middle ends with a line feed, so its lines are its line feeds.
        const Int count = static_cast<Int>(CountLineFeeds(
            side->text + side->prefixEnd, static_cast<size_t>(side->suffixBegin - side->prefixEnd)));
        side->lines = count;
        side->lineStart = CLargeArray<Int>(static_cast<size_t>(count) + 1);
        side->classes = CLargeArray<Int>(static_cast<size_t>(count));
        lines += count;
    }
    int bits = 9;
    while ((uint64_t{1} << bits) < static_cast<uint64_t>(lines) / 3 + 1) ++bits;
    m_bucketCount = LargestPrimeBelowPowerOfTwo(bits);
    m_buckets = CLargeArray<Int>(m_bucketCount + 1);
    // Pages of records that are never used are never touched, so the worst case costs nothing.
    m_classes = CLargeArray<ClassRecord>(static_cast<size_t>(lines) + 1);
    m_classCount = 1;  // class 0 is never given to a line

    for (int s = 0; s < 2; ++s) {
        const bool fold = m_rules.ignoreCase;
        using enum WhitespaceMode;
        switch (m_rules.whitespaceMode) {
            case TabExpansion:
                fold ? HashSide<TabExpansion, true>(s) : HashSide<TabExpansion, false>(s);
                break;
            case WhitespaceDifferences:
                fold ? HashSide<WhitespaceDifferences, true>(s)
                     : HashSide<WhitespaceDifferences, false>(s);
                break;
            case AllWhitespace:
                fold ? HashSide<AllWhitespace, true>(s) : HashSide<AllWhitespace, false>(s);
                break;
            default:
                fold ? HashSide<Exact, true>(s) : HashSide<Exact, false>(s);
                break;
        }
    }
    return m_classCount;
}

template <class Int>
template <WhitespaceMode Mode, bool Fold>
void CLineClasses<Int>::HashSide(int sideIndex) {
    Side<Int>& side = *m_sides[sideIndex];
    const bool* space = m_rules.bytes->space;
    const unsigned char* lower = m_rules.bytes->lower;
    const uint32_t tabSize = static_cast<uint32_t>(m_rules.tabSize);
    const unsigned char* const text = side.text;
    const unsigned char* p = text + side.prefixEnd;
    for (Int line = 0; line < side.lines; ++line) {
        side.lineStart[line] = static_cast<Int>(p - text);
        const unsigned char* q = p;
        uint32_t h = 0;
        if constexpr (Mode == WhitespaceMode::Exact) {
            for (unsigned c; (c = *q) != '\n'; ++q) h = HashStep(h, Fold ? lower[c] : c);
        } else if constexpr (Mode == WhitespaceMode::TabExpansion) {
            uint32_t column = 0;
            for (unsigned c; (c = *q) != '\n'; ++q) {
                if (c == '\t') {
                    const uint32_t repeat = tabSize - column % tabSize;
                    for (uint32_t r = 0; r < repeat; ++r) h = HashStep(h, ' ');
                    column += repeat;
                    continue;
                }
                if (c == '\b')
                    column -= column > 0;
                else if (c == '\r')
                    column = 0;
                else
                    ++column;
                h = HashStep(h, Fold ? lower[c] : c);
            }
        } else if constexpr (Mode == WhitespaceMode::WhitespaceDifferences) {
            for (unsigned c; (c = *q) != '\n'; ++q) {
                if (space[c]) {
                    while (q[1] != '\n' && space[q[1]]) ++q;
                    if (q[1] == '\n') continue;  // a run that ends the line counts as nothing
                    c = ' ';
                }
                h = HashStep(h, Fold ? lower[c] : c);
            }
        } else {
            for (unsigned c; (c = *q) != '\n'; ++q)
                if (!space[c]) h = HashStep(h, Fold ? lower[c] : c);
        }
        // The hash waits in the class slot until ClassifySide replaces it.
        side.classes[line] = static_cast<Int>(h);
        p = q + 1;
    }
    side.lineStart[side.lines] = static_cast<Int>(p - text);
    ClassifySide(sideIndex);
}

// Looking lines up is a chain of cache misses (bucket, class record, first line of the class);
// prefetching each a few lines ahead overlaps them.
template <class Int>
void CLineClasses<Int>::ClassifySide(int sideIndex) {
    Side<Int>& side = *m_sides[sideIndex];
    constexpr Int kBucketAhead = 12, kRecordAhead = 6, kTextAhead = 3;
    constexpr Int kRing = 16;  // buckets of the lines ahead, indexed by line % kRing
    uint32_t ring[kRing];
    const Int lines = side.lines;
    // The line that ends with the line feed added to an unterminated text.
    const Int incompleteLine =
        side.incomplete && side.suffixBegin == side.length ? lines - 1 : Int{-1};
    const bool separateIncomplete = m_rules.whitespaceMode == WhitespaceMode::Exact ||
                                    m_rules.whitespaceMode == WhitespaceMode::TabExpansion;
    auto bucketOf = [&](Int line) {
        if (separateIncomplete && line == incompleteLine) return m_bucketCount;
        return static_cast<uint32_t>(side.classes[line]) % m_bucketCount;
    };
    for (Int line = 0; line < std::min(lines, kBucketAhead); ++line) ring[line % kRing] = bucketOf(line);
    for (Int line = 0; line < lines; ++line) {
        if (line + kBucketAhead < lines) {
            const uint32_t bucket = bucketOf(line + kBucketAhead);
            ring[(line + kBucketAhead) % kRing] = bucket;
            __builtin_prefetch(&m_buckets[bucket]);
        }
        if (line + kRecordAhead < lines) {
            const Int head = m_buckets[ring[(line + kRecordAhead) % kRing]];
            if (head != 0) __builtin_prefetch(&m_classes[head]);
        }
        if (line + kTextAhead < lines) {
            const Int head = m_buckets[ring[(line + kTextAhead) % kRing]];
            if (head != 0) __builtin_prefetch(LineAt(m_classes[head].start));
        }
        const Int start = side.lineStart[line];
        const Int length = side.lineStart[line + 1] - start - 1;
        side.classes[line] = FindOrAdd(sideIndex, side.text + start, length,
                                       static_cast<uint32_t>(side.classes[line]),
                                       ring[line % kRing]);
    }
}

template <class Int>
Int CLineClasses<Int>::FindOrAdd(int sideIndex, const unsigned char* line, Int length,
                                 uint32_t hash, uint32_t bucket) {
    const bool exact = m_rules.whitespaceMode == WhitespaceMode::Exact;
    for (Int i = m_buckets[bucket]; i != 0; i = m_classes[i].next) {
        const ClassRecord& record = m_classes[i];
        if (record.hash != hash) continue;
        const unsigned char* other = LineAt(record.start);
        if (record.length == length) {
            if (std::memcmp(other, line, static_cast<size_t>(length)) == 0) return i;
            if (exact && !m_rules.ignoreCase) continue;
        } else if (exact) {
            continue;
        }
        if (LinesEqual(other, line, m_rules)) return i;
    }
    const Int offset = sideIndex == 0 ? 0 : m_sides[0]->length;
    const Int start = static_cast<Int>(line - m_sides[sideIndex]->text) + offset;
    const Int number = m_classCount++;
    m_classes[number] = ClassRecord{m_buckets[bucket], hash, start, length};
    m_buckets[bucket] = number;
    return number;
}

}  // namespace vl::linediff
