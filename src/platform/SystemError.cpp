#include "platform/SystemError.h"

#include <cstring>

namespace vl {

std::string SystemErrorText(int number) {
    char buffer[256];
    // The GNU variant may return a static string instead of filling the buffer.
    const char* text = strerror_r(number, buffer, sizeof buffer);
    if (!text || !*text) return "?";
    return text;
}

}  // namespace vl
