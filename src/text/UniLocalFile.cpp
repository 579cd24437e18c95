/*
 * Holds the per-file state that disk readers and writers share: the path as given and its
 * normalised absolute form, the size taken from a status call, the last error, the line number,
 * the reading statistics and the code page. RememberPath runs when a path is opened, and
 * ResetOpenState runs when it is closed. Each status method stores the size.
 */
#include "text/UniLocalFile.h"

#include "platform/CodePages.h"
#include "platform/FileStatus.h"

#include <cerrno>
#include <filesystem>

namespace vl {

UniLocalFile::UniLocalFile() : m_codePage(DefaultCodePage()) {}

void UniLocalFile::SetCodePageNumber(int number) {
    m_codePage = IsValidCodePage(number) ? number : DefaultCodePage();
}

bool UniLocalFile::ReadStatusFromHandle(int fd) {
    FileStatus status;
    int error = 0;
    if (!GetFileStatus(fd, status, &error)) {
        SetSystemError("fstat", error);
        return false;
    }
    m_size = status.size;
    m_statusState = 1;
    return true;
}

bool UniLocalFile::ReadStatus() {
    FileStatus status;
    int error = 0;
    // The state is marked before the call, so a failed stat still counts as read, and the size is
    // then 0.
    m_statusState = 1;
    if (!GetFileStatus(m_path, status, /*followLinks=*/true, &error)) {
        m_size = 0;
        SetSystemError("stat", error);
        return false;
    }
    m_size = status.size;
    return true;
}

void UniLocalFile::SetSystemError(const std::string& functionName, int number) {
    m_lastError.SetSystemError(functionName, number);
}

void UniLocalFile::SetErrorText(const std::string& text) {
    m_lastError.SetDescription(text);
}

void UniLocalFile::ResetOpenState() {
    // UniMemFile::IsFileOpen reads a line number of -1 as closed.
    m_lineNumber = -1;
    m_size = 0;
    m_statusState = -1;
    m_statistics.Clear();
    m_signatureRead = false;
}

void UniLocalFile::RememberPath(const std::string& path) {
    m_path = path;
    m_lastError.Clear();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If std::filesystem::absolute fails, the path is kept as given. Otherwise "a/../b.txt",
    // opened in /work, becomes "/work/b.txt".
    m_fullPath = ec ? path : absolute.lexically_normal().string();
}

}  // namespace vl
