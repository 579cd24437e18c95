#include "text/TextSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/TempFile.h"

namespace vl {
namespace {

struct Ownership {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is durable only once the folder entry is on disk.
void SyncFolder(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int CloseChecked(int fd, int result) {
    if (::close(fd) != 0 && result == 0) result = errno;
    return result;
}

// Claims the disk space for `from`'s content in `to` without changing `to`, so that a full disk
// shows before any old content is overwritten. File systems that cannot tell are written anyway.
int ReserveSpace(int from, int to) {
    struct stat source, target;
    if (::fstat(from, &source) != 0 || ::fstat(to, &target) != 0 || !S_ISREG(target.st_mode) ||
        source.st_size <= 0)
        return 0;
    if (::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, source.st_size) == 0) return 0;
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? errno : 0;
}

// Writes all of `from` into the open descriptor and cuts what is left of older content behind.
int CopyContent(int from, int to) {
    if (int full = ReserveSpace(from, to)) return full;
    char block[65536];
    off_t total = 0;
    for (;;) {
        const ssize_t got = ::read(from, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, block + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            done += put;
        }
        total += got;
    }
    struct stat st;
    if (::fstat(to, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(to, total) != 0) return errno;
    if (::fsync(to) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

// Copies the file `from` into the file `to`, opened for writing with the extra open flags.
int CopyFile(const std::string& from, const std::string& to, int openFlags) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    const int out = ::open(to.c_str(), O_WRONLY | O_CLOEXEC | openFlags, 0666);
    if (out < 0) return CloseChecked(in, errno);
    const int result = CloseChecked(out, CopyContent(in, out));
    ::close(in);
    return result;
}

// Overwrites the existing file in place (or creates it), so that its inode, links, owner and
// permission bits stay. The old content is overwritten only now that the new one is complete in
// `temp`, which stays until the copy has succeeded.
int CopyInto(const std::string& temp, const std::string& target, bool create) {
    const int result = CopyFile(temp, target, create ? O_CREAT : 0);
    if (result == 0) ::unlink(temp.c_str());
    return result;
}

int GiveOwnership(const std::string& path, const Ownership& own) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno;
    if ((st.st_uid != own.uid || st.st_gid != own.gid) &&
        ::chown(path.c_str(), own.uid, own.gid) != 0)
        return errno;
    if (::chmod(path.c_str(), own.mode) != 0) return errno;
    return 0;
}

int RenameInto(const std::string& from, const std::string& target, const Ownership& own) {
    if (int result = GiveOwnership(from, own)) return result;
    if (::rename(from.c_str(), target.c_str()) != 0) return errno;
    SyncFolder(target);
    return 0;
}

// `temp` lies on another file system: a copy beside the target can still be renamed over it.
int ReplaceThroughSibling(const std::string& temp, const std::string& target,
                          const Ownership& own) {
    int error = 0;
    const std::string sibling = CreateTempFile("~SE", &error, FolderOf(target));
    if (sibling.empty()) return error;
    int result = CopyFile(temp, sibling, 0);
    if (result == 0) result = RenameInto(sibling, target, own);
    if (result != 0) {
        ::unlink(sibling.c_str());
        return result;
    }
    ::unlink(temp.c_str());
    return 0;
}

// The mode a program's new file gets. The mask is read where the system shows it, because
// setting it to read it back would let another thread create a file under the wrong mask.
mode_t NewFileMode() {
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
        mask = ::umask(0);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

}  // namespace

int ReplaceFileWith(const std::string& temp, const std::string& target) {
    std::string file = target;
    bool throughDanglingLink = false;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            file = real;
            std::free(real);
        } else {
            throughDanglingLink = true;
        }
    }
    bool exists = ::stat(file.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return errno;
    // A file the user may not write is not replaced behind its back.
    if (exists && ::access(file.c_str(), W_OK) != 0) return errno;

    const bool replaceable =
        !throughDanglingLink && (!exists || (S_ISREG(st.st_mode) && st.st_nlink == 1));
    if (replaceable) {
        const Ownership own = exists ? Ownership{st.st_mode & 07777, st.st_uid, st.st_gid}
                                     : Ownership{NewFileMode(), ::geteuid(), ::getegid()};
        if (RenameInto(temp, file, own) == 0) return 0;
        if (ReplaceThroughSibling(temp, file, own) == 0) return 0;
    }
    return CopyInto(temp, file, !exists);
}

}  // namespace vl
