#pragma once
// The result of a comparison, shared by every kind: the comparisons bar and the reports show its
// text.

namespace vl {

enum CompareResult : int {
    kResultUnknown = 0,
    kResultIdentical = 1,
    kResultSame = 2,  // both sides are the same path
    kResultSimilar = 3,
    kResultDifferent = 4,
    kResultComparing = 5,
    kResultError = 6,
};

// "Unknown", "Identical", ...; the empty text for any other value.
const char* CompareResultText(int result);

}  // namespace vl
