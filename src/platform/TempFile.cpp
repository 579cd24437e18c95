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

UniqueFd CreateOpenTempFile(const std::string& prefix, std::string& path,
                            const std::string& folder) {
    path = folder.empty() ? TempFolder() : folder;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    path += prefix + "XXXXXX";
    UniqueFd fd(::mkostemp(path.data(), O_CLOEXEC));
    if (!fd) path.clear();
    return fd;
}

std::string CreateTempFile(const std::string& prefix, int* error, const std::string& folder) {
    std::string path;
    if (!CreateOpenTempFile(prefix, path, folder) && error) *error = errno;
    return path;
}

}  // namespace vl
