/*
 * Decides where a write to a path may go, and replaces files whole through a temporary file.
 * ResolveWriteTarget follows links to the real target and refuses anything but a regular file;
 * ReplaceFileAtomically writes, flushes and renames over that target, then syncs its folder so
 * that the rename survives a crash.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

namespace vl {
namespace {

// The kernel's own bound on links followed in one lookup.
constexpr int kMaxLinks = 40;

// The link's content, resolved against the link's own folder; empty with errno set on failure.
std::string LinkTarget(const std::string& link) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length < 0) return {};
    // readlink adds no terminator and truncates without saying so; a result that fills the buffer
    // may be cut short, so it counts as too long.
    if (static_cast<size_t>(length) == sizeof buffer) {
        errno = ENAMETOOLONG;
        return {};
    }
    const std::string target(buffer, static_cast<size_t>(length));
    // A relative target is read from the link's folder: a link /a/b/l holding x gives /a/b/x.
    return target[0] == '/' ? target : FolderOf(link) + "/" + target;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) {
    const UniqueFd fd = OpenFile(FolderOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd) ::fsync(fd.get());
}

WriteTarget ResolveWriteTarget(const std::string& path) {
    WriteTarget target;
    target.path = path;
    for (int links = 0;; ++links) {
        struct stat status;
        if (::lstat(target.path.c_str(), &status) != 0) {
            // Missing: a new file, perhaps where a dangling link points.
            if (errno != ENOENT) target.error = errno;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.exists = true;
            target.status = status;
            if (S_ISDIR(status.st_mode))
                target.error = EISDIR;
            else if (!S_ISREG(status.st_mode))
                target.error = kErrorNotRegularFile;
            return target;
        }
        // A path that is still a link after 40 followed links fails with ELOOP.
        if (links == kMaxLinks) {
            target.error = ELOOP;
            return target;
        }
        target.path = LinkTarget(target.path);
        if (target.path.empty()) {
            target.error = errno;
            return target;
        }
    }
}

mode_t NewFileMode() {
    // The mask is read where the system shows it, because setting it to read it back would let
    // another thread create a file under the wrong mask.
    mode_t mask = 0;
    bool found = false;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned value = 0;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &value) == 1;
        std::fclose(status);
        mask = static_cast<mode_t>(value);
    }
    if (!found) {
        // umask cannot be read without being set, so it is set to 0 and put back at once.
        mask = ::umask(0);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    const WriteTarget target = ResolveWriteTarget(path);
    if (target.error) {
        errno = target.error;
        return false;
    }
    const std::string folder = FolderOf(target.path);
    std::string temp;
    // The temporary file sits in the target's folder, because rename replaces in one step only
    // within one file system.
    UniqueFd fd = CreateOpenTempFile("~VL", temp, folder);
    if (!fd) return false;
    // 07777 keeps the set-id and sticky bits along with the permissions.
    const mode_t mode = target.exists ? target.status.st_mode & 07777 : NewFileMode();
    int error = WriteAll(fd.get(), bytes.data(), bytes.size()).error;
    if (!error && ::fchmod(fd.get(), mode) != 0) error = errno;
    if (!error && ::fsync(fd.get()) != 0) error = errno;
    const int closed = fd.Close();
    // The first failure wins: a close error counts only when writing, chmod and fsync all
    // succeeded.
    if (!error) error = closed;
    if (!error && ::rename(temp.c_str(), target.path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        // errno is set after unlink, which could change it.
        errno = error;
        return false;
    }
    SyncFolderOf(target.path);
    return true;
}

}  // namespace vl
