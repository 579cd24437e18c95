// Opening, writing and saving the file of a byte buffer, with the messages the user sees when
// that fails. Message boxes break their lines where these texts hold "\n".

#include "binary/HexEditContext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "binary/HexEditMessages.h"
#include "platform/AtomicFile.h"
#include "platform/FileReplace.h"
#include "platform/SystemError.h"
#include "platform/TempFile.h"

namespace vl {
namespace {

// Saves copy the contents in blocks of this size.
constexpr int64_t kCopyBlock = 256 * 1024;
// The temporary file of a save is "~HE" followed by one of this many three-digit numbers.
constexpr int kTempNames = 1000;

// The first free name "~HE000.tmp" to "~HE999.tmp" in `folder`, created there for writing by its
// owner only; invalid with the errno value in `error` (EEXIST when every name is taken).
UniqueFd CreateSaveTemp(const std::string& folder, std::string& path, int& error) {
    for (int number = 0; number < kTempNames; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "~HE%03d.tmp", number);
        path = (folder == "/" ? folder : folder + "/") + name;
        UniqueFd fd = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd) return fd;
        error = errno;
        if (error != EEXIST) break;
    }
    path.clear();
    return {};
}

// Beside the target, so that it can be renamed into place; in the temporary folder when the
// target's folder takes no new files, and its content is then copied into the target.
UniqueFd CreateSaveTempFor(const std::string& target, std::string& path, int& error) {
    UniqueFd fd = CreateSaveTemp(FolderOf(target), path, error);
    if (!fd && (error == EACCES || error == EPERM || error == EROFS))
        fd = CreateSaveTemp(TempFolder(), path, error);
    return fd;
}

bool SameFile(const std::string& path, int fd) {
    struct stat byName {}, byFd {};
    return ::stat(path.c_str(), &byName) == 0 && ::fstat(fd, &byFd) == 0 &&
           byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

}  // namespace

bool CHexEditContext::OpenInto(const std::string& path, OpenedFile& opened) {
    // Not waiting on open: a FIFO would otherwise hang until a writer comes.
    opened.fd = vl::OpenFile(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    opened.writable = static_cast<bool>(opened.fd);
    if (!opened.fd && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        const int refusal = errno;
        opened.fd = vl::OpenFile(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (!opened.fd) errno = refusal;
    }
    if (!opened.fd) {
        m_message = path + OpenFailureReason(errno, path);
        return false;
    }
    struct stat status {};
    if (::fstat(opened.fd.get(), &status) != 0) {
        m_message = path + OpenFailureReason(errno, path);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        m_message = path + (S_ISDIR(status.st_mode) ? kReasonDirectory : kReasonSpecialFile);
        return false;
    }
    opened.length = status.st_size;
    return true;
}

void CHexEditContext::Adopt(const std::string& path, OpenedFile&& opened) {
    m_file = std::move(opened.fd);
    m_path = path;
    m_writable = opened.writable;
    m_fileLength = opened.length;
    ++m_fileGeneration;
}

bool CHexEditContext::OpenFile(const std::string& path) {
    m_message.clear();
    OpenedFile opened;
    if (!OpenInto(path, opened)) return false;
    const bool writable = opened.writable;
    {
        const auto lock = LockForChange();
        Adopt(path, std::move(opened));
        RebuildSpans();
    }
    m_readOnly = !writable;
    if (!writable) m_message = FormatReadOnlyOpen(path);
    return true;
}

int CHexEditContext::WriteRangeTo(int fd, int64_t start, int64_t end) const {
    std::vector<uint8_t> block(static_cast<size_t>(std::min(kCopyBlock, std::max<int64_t>(end - start, 1))));
    for (int64_t offset = start; offset < end;) {
        const int64_t want = std::min<int64_t>(static_cast<int64_t>(block.size()), end - offset);
        const int64_t got = ReadBytes(block.data(), want, offset);
        // The file was shortened or failed behind our back: what we hold can no longer be
        // written whole.
        if (got < want) return kErrorContentsUnreadable;
        const IoResult put = WriteAll(fd, reinterpret_cast<const char*>(block.data()),
                                      static_cast<size_t>(got));
        if (!put.Ok()) return put.error;
        offset += got;
    }
    return 0;
}

bool CHexEditContext::WriteRange(const std::string& path, int64_t start, int64_t end,
                                 bool append) {
    m_message.clear();
    const WriteTarget target = ResolveWriteTarget(path);
    if (target.error) {
        m_message = FormatCreateFailure(path, target.error);
        return false;
    }
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_CREAT | O_TRUNC);
    UniqueFd out = vl::OpenFile(target.path, flags, NewFileMode());
    if (!out) {
        m_message = FormatCreateFailure(path, errno);
        return false;
    }
    struct stat before {};
    ::fstat(out.get(), &before);
    int error = WriteRangeTo(out.get(), std::max<int64_t>(start, 0), std::min(end, m_length));
    if (!error && ::fsync(out.get()) != 0 && errno != EINVAL) error = errno;
    if (const int closed = out.Close(); !error) error = closed;
    if (error) {
        // Only what this write added goes: a file appended to keeps what it held.
        if (append)
            (void)::truncate(target.path.c_str(), before.st_size);
        else
            ::unlink(target.path.c_str());
        m_message = FormatWriteFailure(error);
        return false;
    }
    return true;
}

bool CHexEditContext::WriteInPlace() {
    int error = 0;
    int64_t position = 0;
    for (const CHexSpan& span : m_spans) {
        if (span.source == 'm' && !error) {
            const uint8_t* bytes = m_changes[span.record].data.data() + span.origin;
            error = PwriteAll(m_file.get(), reinterpret_cast<const char*>(bytes),
                              static_cast<size_t>(span.length), position)
                        .error;
        }
        position += span.length;
    }
    if (!error && ::fsync(m_file.get()) != 0 && errno != EINVAL) error = errno;
    if (error) {
        m_message = FormatWriteFailure(error);
        return false;
    }
    const auto lock = LockForChange();
    CommitSaved();
    return true;
}

void CHexEditContext::CommitSaved() {
    const int64_t last = static_cast<int64_t>(m_changes.size()) - 1;
    m_changes.clear();
    RebuildSpans();
    m_committedLast = last;
}

bool CHexEditContext::SaveThroughTemporary(const std::string& path) {
    const WriteTarget target = ResolveWriteTarget(path);
    if (target.error) {
        m_message = FormatCreateFailure(path, target.error);
        return false;
    }
    std::string temp;
    int error = 0;
    UniqueFd out = CreateSaveTempFor(target.path, temp, error);
    if (!out) {
        m_message = FormatCreateFailure(temp.empty() ? FolderOf(target.path) : temp, error);
        return false;
    }
    error = WriteRangeTo(out.get(), 0, m_length);
    if (!error && ::fsync(out.get()) != 0 && errno != EINVAL) error = errno;
    if (const int closed = out.Close(); !error) error = closed;
    if (error) {
        ::unlink(temp.c_str());
        m_message = FormatWriteFailure(error);
        return false;
    }
    const std::string backup = m_backup ? path + ".bak" : std::string();
    const ReplaceOutcome placed = ReplaceFileWith(temp, path, backup);
    if (placed.error) {
        // The target was partly overwritten: the temporary file holds the only whole copy and
        // becomes the file the changes are committed to.
        OpenedFile kept;
        if (placed.keptTemp && OpenInto(temp, kept)) {
            const auto lock = LockForChange();
            Adopt(temp, std::move(kept));
            CommitSaved();
        }
        m_message = FormatReplaceFailure(placed, temp, path, backup);
        return false;
    }
    OpenedFile reopened;
    if (!OpenInto(path, reopened)) return false;
    const auto lock = LockForChange();
    Adopt(path, std::move(reopened));
    CommitSaved();
    return true;
}

bool CHexEditContext::SaveTo(const std::string& path) {
    m_lastView = nullptr;
    m_message.clear();
    m_committedLast = kNothingCommitted;
    const bool saved = !m_backup && CanWriteInPlace() && SameFile(path, m_file.get())
                           ? WriteInPlace()
                           : SaveThroughTemporary(path);
    if (m_committedLast != kNothingCommitted) {
        BroadcastHint(nullptr, 0, CRemoveHint(m_committedLast));
        SetChanged(false);
    }
    return saved;
}

}  // namespace vl
