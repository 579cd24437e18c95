#pragma once
// The system's message text for an error number.

#include <string>

namespace vl {

// A failure the system has no number for: the file is a device, FIFO or socket where only a
// regular file will do. Far above every errno value, so it can travel where they do.
constexpr int kErrorNotRegularFile = 0x10000;

// The platform's message for an errno value (or kErrorNotRegularFile), without inserts; "?" when
// it has none.
std::string SystemErrorText(int number);

}  // namespace vl
