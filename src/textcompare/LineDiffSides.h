#pragma once
// Internal to the line difference engine: the per-side state of one run, and the byte tables
// that decide whitespace and case under the user's locale.

#include "textcompare/LargeBuffer.h"

#include <cstddef>

namespace vl::linediff {

struct ByteTables {
    bool space[256];
    unsigned char lower[256];

    // isspace and tolower of the current locale; in a multi-byte locale only bytes below 0x80
    // are characters of their own, so the others stay ordinary.
    static ByteTables ForCurrentLocale();
};

// One side of a run. Int holds every byte offset, line index and class number of the run.
template <class Int>
struct Side {
    unsigned char* text = nullptr;  // the input's bytes, closed by a line feed and a 0
    Int length = 0;                 // bytes of text, the closing line feed included
    bool incomplete = false;        // the input did not end with a line feed
    Int prefixEnd = 0;              // first byte after the identical beginning
    Int suffixBegin = 0;            // first byte of the identical end
    Int prefixLines = 0;            // lines before prefixEnd
    Int lines = 0;                  // lines between prefixEnd and suffixBegin
    CLargeArray<Int> lineStart;     // start of each middle line, then the end of the last
    CLargeArray<Int> classes;       // equivalence class of each middle line
    CLargeArray<Int> undiscarded;   // classes of the lines that take part in the search
    CLargeArray<Int> realIndex;     // middle line of each undiscarded entry
    CLargeArray<char> changedStore; // two 0 bytes, one flag per middle line, two 0 bytes

    // Changed flags of the middle lines; the bytes just outside them read as unchanged.
    char* Changed() { return changedStore.data() + 2; }
    Int LineLength(Int line) const { return lineStart[line + 1] - lineStart[line] - 1; }
};

}  // namespace vl::linediff
