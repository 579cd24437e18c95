/*
 * Maps each comparison result code to its display text.
 */
#include "text/CompareResult.h"

namespace vl {

const char* CompareResultText(int result) {
    static const char* const kTexts[] = {"Unknown",   "Identical", "Same", "Similar",
                                         "Different", "Comparing", "Error"};
    if (result < kResultUnknown || result > kResultError) return "";
    return kTexts[result];
}

}  // namespace vl
