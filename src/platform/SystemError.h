#pragma once
// The system's message text for an error number.

#include <string>

namespace vl {

// The platform's message for an errno value, without inserts; "?" when it has none.
std::string SystemErrorText(int number);

}  // namespace vl
