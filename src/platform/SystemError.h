#pragma once
// The system's message text for an error number.

#include <cstdio>
#include <string>

namespace vl {

// A failure the system has no number for: the file is a device, FIFO or socket where only a
// regular file will do. Far above every errno value, so it can travel where they do.
constexpr int kErrorNotRegularFile = 0x10000;
// A copy or move whose destination is its source, or lies inside the source folder.
constexpr int kErrorSameFile = 0x10001;
constexpr int kErrorIntoItself = 0x10002;

// The platform's message for an errno value (or one of the numbers above), without inserts; "?" when
// it has none.
std::string SystemErrorText(int number);

// Flushes the stream: 0 when all that was written to it arrived, else the errno value (EIO when
// the failure came earlier and its reason is gone). A program's answer on a full disk or a closed
// standard output must not pass for a complete one.
[[nodiscard]] int FlushStream(std::FILE* stream);

}  // namespace vl
