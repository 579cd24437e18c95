#include "platform/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vl {
namespace {

TEST(SystemErrorText, GivesTheSystemMessage) {
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
}

}  // namespace
}  // namespace vl
