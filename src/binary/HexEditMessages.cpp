/*
 * Turns the errno values of failed open, create, write and replace steps into the texts the user
 * sees. To explain a refusal more closely, several reasons look at the path on disk with stat and
 * access. Open and create reasons are built to follow a path, while write and replace failures
 * give whole messages. kErrorContentsUnreadable and kErrorNotRegularFile are codes of their own
 * that are not errno values, and they are handled next to the errno cases.
 */
#include "binary/HexEditMessages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/AtomicFile.h"
#include "platform/SystemError.h"

namespace vl {
namespace {

// Looks at the folder that holds `path`, not at `path` itself. With ENOENT, an existing folder
// means only the file is missing; otherwise the case falls through to the invalid-name text.
bool FolderExists(const std::string& path) {
    struct stat status {};
    return ::stat(FolderOf(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A refusal of access explained by what the path is.
std::string AccessReason(const std::string& path, bool writing) {
    struct stat status {};
    // When stat fails, a file being written is simply not there yet, so it "cannot be created"; a
    // file being read "does not exist".
    if (::stat(path.c_str(), &status) != 0) return writing ? "\ncannot be created" : "\ndoes not exist";
    if (S_ISDIR(status.st_mode)) return kReasonDirectory;
    if (!S_ISREG(status.st_mode)) return kReasonSpecialFile;
    // Only writing checks W_OK. A regular file that passes this check, or any file being read,
    // ends in the unknown reason.
    if (writing && ::access(path.c_str(), W_OK) != 0) return "\nis a read only file";
    return "\ncannot be used (reason unknown)";
}

}  // namespace

std::string OpenFailureReason(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            if (FolderExists(path)) return "\ndoes not exist";
            [[fallthrough]];
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return "\nis an invalid file name or the drive/path does not exist";
        case EMFILE:
        case ENFILE:
            return "\n- too many files already open";
        case EISDIR:
            return kReasonDirectory;
        case EACCES:
        case EPERM:
            // Uses the reading sense, so a path that stat cannot find reads "does not exist"
            // rather than "cannot be created".
            return AccessReason(path, /*writing=*/false);
        case EIO:
            return "\n- hardware error";
        case ETXTBSY:
        case EBUSY:
        case EAGAIN:
            return "\nis in use";
        case kErrorNotRegularFile:
            return kReasonSpecialFile;
        default:
            return "\ncould not be opened (reason unknown)";
    }
}

std::string FormatReadOnlyOpen(const std::string& path) {
    return path +
           " is in use or is read only).\n\nIt can be opened as read only (no changes possible).";
}

std::string FormatCreateFailure(const std::string& path, int error) {
    std::string message = "File \"" + path + "\"";
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return message + "\nis an invalid file name";
        case EMFILE:
        case ENFILE:
            return message + "\n- too many files already open";
        case EISDIR:
            return message + kReasonDirectory;
        case kErrorNotRegularFile:
            return message + kReasonSpecialFile;
        case EACCES:
        case EPERM:
        case EROFS:
            // Write access is explained by the path as given, which may differ from the resolved
            // target.
            return message + AccessReason(path, /*writing=*/true);
        case ENOSPC:
        case EDQUOT:
        // CreateSaveTemp leaves EEXIST only when all 1000 "~HE" names are taken, so it is shown as
        // a full directory.
        case EEXIST:  // every temporary name is taken
            return message + "\n- directory is full";
        case EIO:
            return message + "\n- hardware error";
        case ETXTBSY:
        case EBUSY:
            return message + "\nis in use";
        default:
            return message + "\ncould not be opened (reason unknown)";
    }
}

std::string FormatWriteFailure(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Error writing file\n- disk full";
        case EIO:
            return "Error writing file\n- hardware error";
        case EAGAIN:
            return "File locked error";
        // Comes from WriteRangeTo when ReadBytes delivered fewer bytes than the range asked for.
        case kErrorContentsUnreadable:
            return "Error writing file\n- the contents could not be read whole";
        default:
            // Any other code takes the system's own text for it.
            return "Error writing file\n- " + SystemErrorText(error);
    }
}

std::string FormatReplaceFailure(const ReplaceOutcome& outcome, const std::string& temp,
                                 const std::string& path, const std::string& backup) {
    const std::string why = "\n" + SystemErrorText(outcome.error);
    // A failure at a backup step names the backup file. A failure placing the file names both the
    // temporary file and the target.
    switch (outcome.step) {
        case ReplaceStep::kRemoveBackup:
            return "Could not remove previous backup file\n \"" + backup + "\"" + why;
        case ReplaceStep::kMakeBackup:
            return "Could not create backup file\n \"" + backup + "\"" + why;
        case ReplaceStep::kPlace:
            break;
    }
    std::string message = "File \"" + temp + "\" could not be renamed\n  to \"" + path + "\"" + why;
    // When keptTemp is set, SaveThroughTemporary has already made the temporary file the context's
    // file, so the message tells where the contents are.
    if (outcome.keptTemp) message += "\nThe whole contents are kept in \"" + temp + "\".";
    return message;
}

}  // namespace vl
