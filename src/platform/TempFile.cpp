#include "platform/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vl {

std::string TempFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

std::string CreateTempFile(const std::string& prefix, int* error, const std::string& folder) {
    std::string path = folder.empty() ? TempFolder() : folder;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    path += prefix + "XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return {};
    }
    ::close(fd);
    return path;
}

}  // namespace vl
