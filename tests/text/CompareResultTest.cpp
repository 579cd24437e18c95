/*
 * Checks that CompareResultText names each of the seven result codes and returns an empty string
 * for values outside them, such as -1 and 7.
 */
#include "text/CompareResult.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

TEST(CompareResultText, NamesEveryResultAndNothingElse) {
    const std::pair<int, std::string> cases[] = {
        {kResultUnknown, "Unknown"},     {kResultIdentical, "Identical"},
        {kResultSame, "Same"},           {kResultSimilar, "Similar"},
        {kResultDifferent, "Different"}, {kResultComparing, "Comparing"},
        {kResultError, "Error"},         {-1, ""},
        {7, ""},
    };
    for (const auto& [result, text] : cases) EXPECT_EQ(CompareResultText(result), text) << result;
}

}  // namespace
}  // namespace vl
