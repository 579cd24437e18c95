/*
 * Checks that SystemErrorText gives the system message for errno values and for
 * kErrorNotRegularFile, and "?" for numbers with no message.
 */
#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vl {
namespace {

TEST(SystemErrorText, GivesTheSystemMessage) {
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(kErrorNotRegularFile), "Not a regular file");
}

TEST(SystemErrorText, UnknownNumbersHaveNoMessage) {
    EXPECT_EQ(SystemErrorText(99999), "?");
    EXPECT_EQ(SystemErrorText(-1), "?");
}

}  // namespace
}  // namespace vl
