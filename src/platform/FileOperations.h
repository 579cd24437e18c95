#pragma once
// The program's own engine for copying, moving, deleting and renaming files and folders, which
// the folder comparison's file objects call.
//
//     CFileOperation copy(kFileOpNoConfirmation, &host);
//     const FileOperationResult result = copy.Copy("/left/docs", "/right");  // "/right/docs"
//     if (!result.Ok()) ... result.message ...  // "Cannot copy "/left/docs/x": Permission denied"
//
// What it keeps:
// - A file is copied through a temporary file in the destination folder that is renamed over the
//   target once complete, so that a failure never leaves a half-written target; the copy keeps
//   the permission bits and the modification and access times.
// - A symbolic link is copied as a link and moved, deleted or renamed as a link: the engine never
//   follows one. A FIFO, socket or device is never opened: copying one is refused.
// - A folder is copied with its whole content, merged into a folder of the same name that is
//   there already. Nothing is copied or moved into itself.
// - A move is a rename, or across file systems a copy followed by the removal of the source once
//   the copy is complete.
// - A delete with kFileOpAllowUndo goes to the trash (Trash.h) when a trash can take the item,
//   otherwise the item is removed. Removing a folder never reaches into another file system
//   mounted below it.
// - Failures are results: the errno value, the path it is about and a message with the system's
//   text, also handed to the host. The first failure ends the operation; what was done stays.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>

namespace vl {

// Flags of an operation.
enum : uint32_t {
    kFileOpNoProgress = 0x4,       // the engine shows no progress of its own anyway
    kFileOpNoConfirmation = 0x10,  // existing targets are replaced and deletions not asked for
    kFileOpAllowUndo = 0x40,       // deleted items go to the trash when one can take them
};

enum class FileOpAnswer { kYes, kYesToAll, kNo, kCancel };

// What the engine asks of whoever started it. Without a host nobody can be asked: an existing
// target is then kept and nothing is deleted, unless kFileOpNoConfirmation says so.
class CFileOperationHost {
public:
    virtual ~CFileOperationHost() = default;
    // Whether the existing target (a file, or a folder to merge into) may be replaced.
    virtual FileOpAnswer ConfirmReplace(const std::string& target) = 0;
    virtual FileOpAnswer ConfirmDelete(const std::string& path, bool toTrash) = 0;
    // A failure, named by its message.
    virtual void ReportFailure(const std::string& message) = 0;
};

struct FileOperationResult {
    // 0; an errno value or a number of SystemError.h; ECANCELED when an answer kept something
    // from being done ("No" or "Cancel"), which is no failure to report.
    int error = 0;
    std::string path;     // what the failure is about
    std::string message;  // "Cannot copy "PATH": REASON"; empty when nothing failed
    bool Ok() const { return error == 0; }
};

// One operation of the engine, with its flags, its host and the answers given so far ("Yes to
// All" holds for the rest of the operation).
class CFileOperation {
public:
    explicit CFileOperation(uint32_t flags, CFileOperationHost* host = nullptr)
        : m_flags(flags), m_host(host) {}

    // Puts a copy of the item under its own name into the existing folder.
    FileOperationResult Copy(const std::string& source, const std::string& folder);
    // Puts the item under its own name into the existing folder.
    FileOperationResult Move(const std::string& source, const std::string& folder);
    FileOperationResult Delete(const std::string& path);
    // Gives the item a new path; an item there already is never replaced.
    FileOperationResult Rename(const std::string& from, const std::string& to);

private:
    // An item and its status, the link itself for a link.
    struct Entry {
        std::string path;
        struct stat status {};
    };

    bool LookUp(const std::string& path, Entry& entry);
    // The source of a copy or move into the folder, which must not land on or in itself.
    bool LookUpInto(const std::string& source, const std::string& folder, Entry& entry);
    // `agreed`: replacing an existing target was agreed to already.
    bool CopyEntry(const Entry& source, const std::string& target, bool agreed);
    bool CopyFolder(const Entry& source, const std::string& target, bool agreed);
    bool CopyFile(const Entry& source, const std::string& target, bool agreed);
    bool CopyLink(const Entry& source, const std::string& target, bool agreed);
    // What to do about the target of a file or link: an existing file or link is replaced when
    // the answers allow it; a folder, FIFO, socket or device in its place is a failure.
    enum class TargetState { kFree, kReplace, kSkip, kFailed };
    TargetState ClearTarget(const std::string& target, bool agreed);
    bool MoveEntry(const Entry& source, const std::string& target);
    bool MergeFolder(const Entry& source, const std::string& target);
    bool RemoveEntry(const Entry& entry);
    // Hands the names of the folder's entries to `visit` until it answers false.
    bool ForEachName(const Entry& folder, const std::function<bool(const std::string&)>& visit);
    bool MayReplace(const std::string& target);
    bool MayDelete(const std::string& path);
    bool Answered(FileOpAnswer answer);
    // Keeps the first failure; always false.
    bool Failed(const std::string& path, int error);
    bool Stopped() const { return m_error != 0 || m_cancelled; }
    FileOperationResult Finish(const char* verb);

    uint32_t m_flags;
    CFileOperationHost* m_host;
    bool m_yesToAll = false;
    bool m_held = false;  // an answer kept something from being done
    bool m_cancelled = false;
    int m_error = 0;
    std::string m_errorPath;
};

// The target path of an item put under its own name into a folder.
std::string PathInFolder(const std::string& folder, const std::string& item);

}  // namespace vl
