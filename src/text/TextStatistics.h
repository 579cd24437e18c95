#pragma once
// What a reader has seen of a file so far: its line endings, its NUL characters and the
// characters it could not convert exactly.

#include <cstdint>

namespace vl {

struct TextStatistics {
    int64_t crCount = 0;    // lone CR endings
    int64_t lfCount = 0;    // lone LF endings
    int64_t crlfCount = 0;  // CR LF pairs
    int64_t nulCount = 0;
    int64_t firstNulOffset = -1;  // byte offset in the file, -1 when none
    int64_t lastNulOffset = -1;
    int64_t lossCount = 0;  // characters replaced because they did not convert exactly

    void RecordNul(int64_t offset) {
        ++nulCount;
        if (firstNulOffset < 0) firstNulOffset = offset;
        lastNulOffset = offset;
    }
    void Clear() { *this = TextStatistics{}; }
};

}  // namespace vl
