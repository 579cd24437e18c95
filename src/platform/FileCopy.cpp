// Copying files, links and folders for the file operation engine.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/FileDescriptor.h"
#include "platform/FileOperations.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

namespace vl {
namespace {

// The prefix of the program's temporary files.
constexpr char kTempPrefix[] = "~VL";
constexpr int kMaxLinkNameTries = 100;

struct CopyFailure {
    int error = 0;
    bool atSource = false;
};

// Fills the open temporary file with the source's content, permission bits and times. `durable`:
// it is to replace an existing file, whose old content must not go before the new one is on disk.
CopyFailure WriteCopy(int in, UniqueFd& out, const struct stat& source, bool durable) {
    const TransferResult copied = CopyToEnd(in, out.get());
    if (!copied.Ok()) return {copied.error, copied.readFailed};
    if (::fchmod(out.get(), source.st_mode & 07777) != 0) return {errno};
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(out.get(), times) != 0) return {errno};
    if (durable && ::fdatasync(out.get()) != 0 && errno != EINVAL) return {errno};
    if (const int closed = out.Close()) return {closed};
    return {};
}

// What the link says; empty with errno set on failure.
std::string ReadLinkText(const std::string& path, size_t sizeHint) {
    std::string text(sizeHint + 1, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length < 0) return {};
        // A text that fills the buffer may go on: the link changed since it was looked at.
        if (static_cast<size_t>(length) < text.size()) {
            text.resize(static_cast<size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// A new link in the folder with a name of our own; empty with errno set on failure.
std::string MakeTempLink(const std::string& text, const std::string& folder) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < kMaxLinkNameTries; ++tries) {
        const std::string name = folder + "/" + kTempPrefix + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++);
        if (::symlink(text.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

}  // namespace

bool CFileOperation::CopyEntry(const Entry& source, const std::string& target, bool agreed) {
    const mode_t mode = source.status.st_mode;
    if (S_ISDIR(mode)) return CopyFolder(source, target, agreed);
    if (S_ISLNK(mode)) return CopyLink(source, target, agreed);
    if (S_ISREG(mode)) return CopyFile(source, target, agreed);
    // Opening a FIFO waits for a writer, and a device may never end.
    return Failed(source.path, kErrorNotRegularFile);
}

bool CFileOperation::CopyFolder(const Entry& source, const std::string& target, bool agreed) {
    struct stat existing {};
    bool created = false;
    if (::lstat(target.c_str(), &existing) == 0) {
        if (!S_ISDIR(existing.st_mode)) return Failed(target, ENOTDIR);
        // Merged into: its own permission bits and times stay.
        if (!agreed && !MayReplace(target)) return true;
    } else {
        if (errno != ENOENT) return Failed(target, errno);
        // Private until its content is in, like a file being copied.
        if (::mkdir(target.c_str(), 0700) != 0) return Failed(target, errno);
        created = true;
    }
    const bool copied = ForEachName(source, [&](const std::string& name) {
        Entry child;
        if (!LookUp(PathInFolder(source.path, name), child)) return false;
        CopyEntry(child, PathInFolder(target, name), /*agreed=*/false);
        return !Stopped();
    });
    if (created) {
        // Last, since adding the entries changed the folder's time.
        const timespec times[2] = {source.status.st_atim, source.status.st_mtim};
        if (::chmod(target.c_str(), source.status.st_mode & 07777) != 0 ||
            ::utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return Failed(target, errno);
    }
    return copied && !Stopped();
}

bool CFileOperation::CopyFile(const Entry& source, const std::string& target, bool agreed) {
    const TargetState state = ClearTarget(target, agreed);
    if (state == TargetState::kFailed) return false;
    if (state == TargetState::kSkip) return true;
    // Not waiting on open: the file may have been swapped for a FIFO since it was looked at.
    const UniqueFd in = OpenFile(source.path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (!in) return Failed(source.path, errno);
    struct stat status {};
    if (::fstat(in.get(), &status) != 0) return Failed(source.path, errno);
    if (!S_ISREG(status.st_mode)) return Failed(source.path, kErrorNotRegularFile);
    std::string temp;
    UniqueFd out = CreateOpenTempFile(kTempPrefix, temp, FolderOf(target));
    if (!out) return Failed(target, errno);
    const CopyFailure failure = WriteCopy(in.get(), out, status, state == TargetState::kReplace);
    if (failure.error == 0 && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int error = failure.error != 0 ? failure.error : errno;
    ::unlink(temp.c_str());
    return Failed(failure.atSource ? source.path : target, error);
}

bool CFileOperation::CopyLink(const Entry& source, const std::string& target, bool agreed) {
    const TargetState state = ClearTarget(target, agreed);
    if (state == TargetState::kFailed) return false;
    if (state == TargetState::kSkip) return true;
    const std::string text = ReadLinkText(source.path, static_cast<size_t>(source.status.st_size));
    if (text.empty()) return Failed(source.path, errno != 0 ? errno : EINVAL);
    const std::string temp = MakeTempLink(text, FolderOf(target));
    if (temp.empty()) return Failed(target, errno);
    const timespec times[2] = {source.status.st_atim, source.status.st_mtim};
    // A link's own times are kept where the file system lets them be set.
    ::utimensat(AT_FDCWD, temp.c_str(), times, AT_SYMLINK_NOFOLLOW);
    if (::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(temp.c_str());
    return Failed(target, error);
}

}  // namespace vl
