#include "platform/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vl {

std::string TempFolder() {
    // A TMPDIR left over from another session (removed, or a file) would make every save fail
    // with a reason that names neither; the C library's temporary files fall back to /tmp too.
    const char* folder = std::getenv("TMPDIR");
    struct stat status;
    if (folder && *folder && ::stat(folder, &status) == 0 && S_ISDIR(status.st_mode)) return folder;
    return "/tmp";
}

UniqueFd CreateOpenTempFile(const std::string& prefix, std::string& path,
                            const std::string& folder, const std::string& suffix) {
    path = folder.empty() ? TempFolder() : folder;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    path += prefix + "XXXXXX" + suffix;
    UniqueFd fd(::mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC));
    if (!fd) path.clear();
    return fd;
}

std::string CreateTempFile(const std::string& prefix, int* error, const std::string& folder,
                           const std::string& suffix) {
    std::string path;
    if (!CreateOpenTempFile(prefix, path, folder, suffix) && error) *error = errno;
    return path;
}

}  // namespace vl
