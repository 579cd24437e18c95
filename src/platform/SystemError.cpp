#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace vl {

std::string SystemErrorText(int number) {
    if (number == kErrorNotRegularFile) return "Not a regular file";
    if (number == kErrorSameFile) return "The source and the destination are the same";
    if (number == kErrorIntoItself) return "The destination is inside the source folder";
    // For a number it does not know the C library makes up "Unknown error N", which has the
    // number inserted and tells the user nothing; such a number has no message.
    if (!strerrorname_np(number)) return "?";
    char buffer[256];
    // The GNU variant may return a static string instead of filling the buffer.
    const char* text = strerror_r(number, buffer, sizeof buffer);
    if (!text || !*text) return "?";
    return text;
}

int FlushStream(std::FILE* stream) {
    errno = 0;
    if (std::fflush(stream) == 0 && !std::ferror(stream)) return 0;
    return errno != 0 ? errno : EIO;
}

}  // namespace vl
