#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

namespace vl {
namespace {

// A temporary file holds the user's text; until it takes the target's place nobody else may read
// it, whatever the target's permissions.
constexpr mode_t kPrivateMode = 0600;

struct Ownership {
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

struct CopyOutcome {
    int error = 0;
    // Writing into the target was tried: a failed write may still have changed it (a write-back
    // error, a short write), so its old content cannot be relied on any more.
    bool touched = false;
};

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

// Writes all of `from` into the open regular file and cuts what is left of older content behind.
CopyOutcome CopyContent(int from, int to) {
    if (int full = ReserveSpace(from, to)) return {full, false};
    const TransferResult copied = CopyToEnd(from, to);
    if (!copied.Ok()) return {copied.error, !copied.readFailed || copied.size > 0};
    if (::ftruncate(to, static_cast<off_t>(copied.size)) != 0) return {errno, true};
    if (::fsync(to) != 0 && errno != EINVAL && errno != EROFS) return {errno, true};
    return {};
}

// Copies the file `from` into the regular file `to`, opened for writing with the extra flags.
CopyOutcome CopyFile(const std::string& from, const std::string& to, int openFlags) {
    const UniqueFd in = OpenFile(from, O_RDONLY | O_CLOEXEC);
    if (!in) return {errno};
    // Not waiting on open and looking again once open: a FIFO put in the file's place since it
    // was looked at neither hangs the save nor takes the text.
    UniqueFd out = OpenFile(to, O_WRONLY | O_CLOEXEC | O_NONBLOCK | openFlags, 0666);
    if (!out) return {errno};
    struct stat st;
    if (::fstat(out.get(), &st) != 0) return {errno};
    if (!S_ISREG(st.st_mode)) return {kErrorNotRegularFile};
    CopyOutcome outcome = CopyContent(in.get(), out.get());
    if (const int closed = out.Close(); closed != 0 && outcome.error == 0) outcome = {closed, true};
    return outcome;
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

// The file takes its owner and mode only as it takes the target's place; if it cannot, it is
// private again.
int RenameInto(const std::string& from, const std::string& target, const Ownership& own) {
    int result = GiveOwnership(from, own);
    if (result == 0 && ::rename(from.c_str(), target.c_str()) != 0) result = errno;
    if (result != 0) {
        ::chmod(from.c_str(), kPrivateMode);
        return result;
    }
    SyncFolderOf(target);
    return 0;
}

bool OnSameFileSystem(const std::string& file, const std::string& folder) {
    struct stat a, b;
    return ::stat(file.c_str(), &a) == 0 && ::stat(folder.c_str(), &b) == 0 && a.st_dev == b.st_dev;
}

// `temp` lies on another file system: a copy beside the target can still be renamed over it.
int ReplaceThroughSibling(const std::string& temp, const std::string& target,
                          const Ownership& own) {
    std::string sibling;
    if (!CreateOpenTempFile("~SE", sibling, FolderOf(target))) return errno;
    int result = CopyFile(temp, sibling, 0).error;
    if (result == 0) result = RenameInto(sibling, target, own);
    if (result != 0) {
        ::unlink(sibling.c_str());
        return result;
    }
    ::unlink(temp.c_str());
    return 0;
}

// Overwrites the existing file in place (or creates it), so that its inode, links, owner and
// permission bits stay. The old content is overwritten only now that the new one is complete in
// `temp`.
CopyOutcome CopyInto(const std::string& temp, const std::string& target, bool create) {
    const CopyOutcome outcome = CopyFile(temp, target, create ? O_CREAT : 0);
    if (outcome.error == 0) ::unlink(temp.c_str());
    return outcome;
}

// Clears the backup name for a new backup; a missing one is fine.
int RemoveOldBackup(const std::string& backup) {
    return ::unlink(backup.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

// The old content as a file of its own under the backup name, with the file's permission bits.
int CopyBackup(const std::string& file, const std::string& backup, mode_t mode) {
    if (const int error = CopyFile(file, backup, O_CREAT | O_EXCL).error) {
        ::unlink(backup.c_str());
        return error;
    }
    return ::chmod(backup.c_str(), mode) == 0 ? 0 : errno;
}

ReplaceOutcome Place(const std::string& temp, const std::string& target,
                     const std::string& backup) {
    const WriteTarget resolved = ResolveWriteTarget(target);
    if (resolved.error) return {resolved.error};
    const std::string& file = resolved.path;
    const struct stat& st = resolved.status;
    // A file the user may not write is not replaced behind its back.
    if (resolved.exists && ::access(file.c_str(), W_OK) != 0) return {errno};
    const bool keepOld = resolved.exists && !backup.empty();
    if (keepOld) {
        if (const int error = RemoveOldBackup(backup))
            return {error, false, ReplaceStep::kRemoveBackup};
    }
    bool copiedBackup = false;
    if (!resolved.exists || st.st_nlink == 1) {
        const Ownership own = resolved.exists ? Ownership{st.st_mode & 07777, st.st_uid, st.st_gid}
                                              : Ownership{NewFileMode(), ::geteuid(), ::getegid()};
        // The old file keeps its inode under the backup name while the new one is renamed over
        // its first name, so that the target is never missing.
        const bool linked = keepOld && ::link(file.c_str(), backup.c_str()) == 0;
        if (keepOld && !linked) {
            if (const int error = CopyBackup(file, backup, st.st_mode & 07777))
                return {error, false, ReplaceStep::kMakeBackup};
            copiedBackup = true;
        }
        // Across file systems a rename fails anyway; trying would give a file in the temporary
        // folder the target's permissions for nothing.
        if (OnSameFileSystem(temp, FolderOf(file)) && RenameInto(temp, file, own) == 0) return {};
        if (ReplaceThroughSibling(temp, file, own) == 0) return {};
        // Copying into the file would change the backup too while they share the inode.
        if (linked) ::unlink(backup.c_str());
    }
    if (keepOld && !copiedBackup) {
        if (const int error = CopyBackup(file, backup, st.st_mode & 07777))
            return {error, false, ReplaceStep::kMakeBackup};
    }
    const CopyOutcome copied = CopyInto(temp, file, !resolved.exists);
    return {copied.error, copied.error != 0 && copied.touched};
}

}  // namespace

ReplaceOutcome ReplaceFileWith(const std::string& temp, const std::string& target,
                               const std::string& backup) {
    const ReplaceOutcome outcome = Place(temp, target, backup);
    if (outcome.error != 0 && !outcome.keptTemp) ::unlink(temp.c_str());
    return outcome;
}

}  // namespace vl
