// The operations' entry points, the questions and the failures, moving, removing and renaming.
// Copying is in FileCopy.cpp.

#include "platform/FileOperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/Trash.h"

namespace vl {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The name an item is known by in its folder ("/a/b/" names "b").
std::string ItemName(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed.substr(trimmed.rfind('/') + 1);
}

// The folder's path with every link resolved; empty when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                     &std::free);
    return real ? std::string(real.get()) : std::string();
}

// kErrorSameFile when the item would land on itself, kErrorIntoItself when a folder would land
// inside itself, else 0. The folders are compared with their links resolved, the item's own
// name as it is (it is never followed).
int LandsOnItself(const std::string& source, const std::string& folder, bool sourceIsFolder) {
    const std::string from = RealFolder(FolderOf(NormalisedPath(source)));
    const std::string into = RealFolder(folder);
    if (from.empty() || into.empty()) return 0;
    const std::string name = ItemName(source);
    const std::string sourcePath = PathInFolder(from, name);
    const std::string target = PathInFolder(into, name);
    if (target == sourcePath) return kErrorSameFile;
    if (sourceIsFolder && target.compare(0, sourcePath.size() + 1, sourcePath + "/") == 0)
        return kErrorIntoItself;
    return 0;
}

// An existing target of a file or link: neither a folder nor a FIFO, socket or device is ever
// put out of the way for it.
int ReplaceableTarget(const struct stat& target) {
    if (S_ISDIR(target.st_mode)) return EISDIR;
    if (!S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode)) return kErrorNotRegularFile;
    return 0;
}

// rename that never replaces; ENOSYS-free on file systems that do not know the flag.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& item) {
    if (!folder.empty() && folder.back() == '/') return folder + item;
    return folder + "/" + item;
}

FileOperationResult CFileOperation::Copy(const std::string& source, const std::string& folder) {
    Entry entry;
    if (LookUpInto(source, folder, entry))
        CopyEntry(entry, PathInFolder(folder, ItemName(source)), /*agreed=*/false);
    return Finish("copy");
}

FileOperationResult CFileOperation::Move(const std::string& source, const std::string& folder) {
    Entry entry;
    if (LookUpInto(source, folder, entry)) MoveEntry(entry, PathInFolder(folder, ItemName(source)));
    return Finish("move");
}

FileOperationResult CFileOperation::Delete(const std::string& path) {
    Entry entry;
    if (!LookUp(path, entry) || !MayDelete(path)) return Finish("delete");
    // Where no trash can take the item, it is removed: that is what the flag asks ("if possible").
    if ((m_flags & kFileOpAllowUndo) == 0 || MoveToTrash(path) != 0) RemoveEntry(entry);
    return Finish("delete");
}

FileOperationResult CFileOperation::Rename(const std::string& from, const std::string& to) {
    Entry entry;
    if (!LookUp(from, entry)) return Finish("rename");
    if (NormalisedPath(from) != NormalisedPath(to)) {
        if (const int error = RenameNoReplace(from, to)) Failed(error == EEXIST ? to : from, error);
    }
    return Finish("rename");
}

bool CFileOperation::LookUp(const std::string& path, Entry& entry) {
    entry.path = path;
    if (::lstat(path.c_str(), &entry.status) != 0) return Failed(path, errno);
    return true;
}

bool CFileOperation::LookUpInto(const std::string& source, const std::string& folder,
                                Entry& entry) {
    if (!LookUp(source, entry)) return false;
    if (const int error = LandsOnItself(source, folder, S_ISDIR(entry.status.st_mode)))
        return Failed(source, error);
    return true;
}

CFileOperation::TargetState CFileOperation::ClearTarget(const std::string& target, bool agreed) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) {
        if (errno == ENOENT) return TargetState::kFree;
        Failed(target, errno);
        return TargetState::kFailed;
    }
    if (const int error = ReplaceableTarget(existing)) {
        Failed(target, error);
        return TargetState::kFailed;
    }
    if (!agreed && !MayReplace(target)) return TargetState::kSkip;
    return TargetState::kReplace;
}

bool CFileOperation::MoveEntry(const Entry& source, const std::string& target) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) {
        const int error = RenameNoReplace(source.path, target);
        if (error == 0) return true;
        if (error != EXDEV) return Failed(source.path, error);
        return CopyEntry(source, target, /*agreed=*/false) && RemoveEntry(source);
    }
    const bool folder = S_ISDIR(source.status.st_mode);
    if (folder != S_ISDIR(existing.st_mode)) return Failed(target, folder ? ENOTDIR : EISDIR);
    if (!folder)
        if (const int error = ReplaceableTarget(existing)) return Failed(target, error);
    if (!MayReplace(target)) return true;
    // A folder of the same name takes the moved folder's content, as a copy would merge it.
    if (folder) return MergeFolder(source, target);
    if (::rename(source.path.c_str(), target.c_str()) == 0) return true;
    if (errno != EXDEV) return Failed(source.path, errno);
    return CopyEntry(source, target, /*agreed=*/true) && RemoveEntry(source);
}

bool CFileOperation::MergeFolder(const Entry& source, const std::string& target) {
    const bool listed = ForEachName(source, [&](const std::string& name) {
        Entry child;
        if (!LookUp(PathInFolder(source.path, name), child)) return false;
        MoveEntry(child, PathInFolder(target, name));
        return !Stopped();
    });
    if (!listed || Stopped()) return false;
    // Something that an answer kept back stays in the source folder, which then stays too.
    if (::rmdir(source.path.c_str()) != 0 && !m_held) return Failed(source.path, errno);
    return true;
}

bool CFileOperation::RemoveEntry(const Entry& entry) {
    if (!S_ISDIR(entry.status.st_mode))
        return ::unlink(entry.path.c_str()) == 0 || Failed(entry.path, errno);
    const bool emptied = ForEachName(entry, [&](const std::string& name) {
        Entry child;
        if (!LookUp(PathInFolder(entry.path, name), child)) return false;
        // A file system mounted here is not ours to empty.
        if (S_ISDIR(child.status.st_mode) && child.status.st_dev != entry.status.st_dev)
            return Failed(child.path, EBUSY);
        return RemoveEntry(child);
    });
    if (!emptied) return false;
    return ::rmdir(entry.path.c_str()) == 0 || Failed(entry.path, errno);
}

bool CFileOperation::ForEachName(const Entry& folder,
                                 const std::function<bool(const std::string&)>& visit) {
    // Opened without following a link, so that a folder swapped for a link since it was looked
    // at is not walked.
    const int fd = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return Failed(folder.path, errno);
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        return Failed(folder.path, errno);
    }
    // The names are read first: the visits add to and take from the folders being read.
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* raw = ::readdir(dir.get());
        if (!raw) break;
        const std::string_view name = raw->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) return Failed(folder.path, errno);
    for (const std::string& name : names)
        if (!visit(name)) return false;
    return true;
}

bool CFileOperation::MayReplace(const std::string& target) {
    if ((m_flags & kFileOpNoConfirmation) != 0 || m_yesToAll) return true;
    if (!m_host) {
        m_held = true;
        return false;
    }
    return Answered(m_host->ConfirmReplace(target));
}

bool CFileOperation::MayDelete(const std::string& path) {
    if ((m_flags & kFileOpNoConfirmation) != 0 || m_yesToAll) return true;
    if (!m_host) {
        m_held = true;
        return false;
    }
    return Answered(m_host->ConfirmDelete(path, (m_flags & kFileOpAllowUndo) != 0));
}

bool CFileOperation::Answered(FileOpAnswer answer) {
    switch (answer) {
        case FileOpAnswer::kYesToAll:
            m_yesToAll = true;
            return true;
        case FileOpAnswer::kYes:
            return true;
        case FileOpAnswer::kCancel:
            m_cancelled = true;
            break;
        case FileOpAnswer::kNo:
            break;
    }
    m_held = true;
    return false;
}

bool CFileOperation::Failed(const std::string& path, int error) {
    if (m_error == 0) {
        m_error = error;
        m_errorPath = path;
    }
    return false;
}

FileOperationResult CFileOperation::Finish(const char* verb) {
    FileOperationResult result;
    if (m_error != 0) {
        result.error = m_error;
        result.path = m_errorPath;
        result.message =
            std::string("Cannot ") + verb + " \"" + m_errorPath + "\": " + SystemErrorText(m_error);
        if (m_host) m_host->ReportFailure(result.message);
    } else if (m_held) {
        result.error = ECANCELED;
    }
    m_error = 0;
    m_errorPath.clear();
    m_held = false;
    m_cancelled = false;
    return result;
}

}  // namespace vl
