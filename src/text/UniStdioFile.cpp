/*
 * Writes text to disk through a stdio stream. OpenWithMode is the single way in for reading and
 * writing alike. WriteSignature puts the byte-order mark of the encoding kind at offset 0.
 * WriteText converts each piece from the default code page into the file's kind and code page,
 * then writes it through WriteBytes. CloseFile flushes and closes the stream, then resets the
 * shared open state. Each failure is kept in m_lastError with the function name and errno, and is
 * reported by a false return.
 */
#include "text/UniStdioFile.h"

#include "text/TextFunctions.h"

#include "platform/CodePages.h"

#include <unistd.h>

#include <cerrno>

namespace vl {

UniStdioFile::~UniStdioFile() {
    // Nobody is left to hear of a failure here: a writer whose data matters closes itself first.
    (void)CloseFile();
}

bool UniStdioFile::OpenRead(const std::string& path) {
    return OpenWithMode(path, "rb");
}

bool UniStdioFile::CreateForWriting(const std::string& path) {
    return OpenWithMode(path, "w+b");
}

bool UniStdioFile::CreateForWritingUtf8(const std::string& path) {
    if (!CreateForWriting(path)) return false;
    SetEncodingKind(EncodingKind::Utf8);
    return true;
}

bool UniStdioFile::OpenWithMode(const std::string& path, const char* mode) {
    // A writer whose data matters has been closed by its owner, who heard of any failure.
    (void)CloseFile();
    RememberPath(path);
    // An empty path is reported as ENOENT without calling fopen.
    if (path.empty()) {
        SetSystemError("fopen", ENOENT);
        return false;
    }
    // A new file has no status yet; that is no failure.
    (void)ReadStatusIfClosed();
    // A file that does not exist yet leaves a stat error behind; clearing it here means that only
    // an fopen failure can be reported.
    m_lastError.Clear();
    m_stream = std::fopen(path.c_str(), mode);
    if (!m_stream) {
        SetSystemError("fopen", errno);
        return false;
    }
    m_lineNumber = 0;
    return true;
}

bool UniStdioFile::ReadStatusIfClosed() {
    return !IsFileOpen() && ReadStatus();
}

bool UniStdioFile::CloseFile() {
    bool ok = true;
    if (m_stream) {
        // When fflush fails, its error is the one kept: the fclose error is stored only if nothing
        // failed before it.
        if (std::fflush(m_stream) != 0) {
            SetSystemError("fflush", errno);
            ok = false;
        }
        if (std::fclose(m_stream) != 0 && ok) {
            SetSystemError("fclose", errno);
            ok = false;
        }
        // The stream is closed even after a failure, and the pointer is cleared, so a second
        // CloseFile only resets state.
        m_stream = nullptr;
    }
    ResetOpenState();
    m_signatureLength = 0;
    return ok;
}

bool UniStdioFile::Flush(bool toDisk) {
    if (!m_stream) return false;
    if (std::fflush(m_stream) != 0) {
        SetSystemError("fflush", errno);
        return false;
    }
    // fsync runs after fflush because it only reaches data that has already been handed to the
    // system.
    if (toDisk && ::fsync(fileno(m_stream)) != 0) {
        SetSystemError("fsync", errno);
        return false;
    }
    return true;
}

bool UniStdioFile::DetectSignature() {
    if (!m_stream) return false;
    char head[3] = {};
    size_t got = 0;
    // If the seek fails, got stays 0 and SignatureKind is given no bytes.
    if (std::fseek(m_stream, 0, SEEK_SET) == 0) got = std::fread(head, 1, sizeof head, m_stream);
    int length = 0;
    const EncodingKind kind = SignatureKind(head, got, &length);
    if (length) m_encodingKind = kind;
    m_signatureLength = length;
    // This leaves the stream just behind the signature: at offset 3 after a UTF-8 mark, at offset
    // 0 when there is none.
    std::fseek(m_stream, length, SEEK_SET);
    m_signatureRead = true;
    return length > 0;
}

int64_t UniStdioFile::GetOffset() const {
    return m_stream ? ftello(m_stream) : 0;
}

bool UniStdioFile::WriteBytes(const char* bytes, size_t size) {
    if (!m_stream) return false;
    if (size && std::fwrite(bytes, 1, size, m_stream) != size) {
        // fwrite is not required to set errno, so EIO stands in when errno is 0.
        SetSystemError("fwrite", errno ? errno : EIO);
        return false;
    }
    return true;
}

bool UniStdioFile::WriteText(std::string_view text) {
    if (!m_stream) return false;
    const int defaultCodePage = DefaultCodePage();
    // In the default code page, or one equivalent to it, the bytes go out unchanged.
    if (m_encodingKind == EncodingKind::CodePage &&
        CodePagesEquivalent(m_codePage, defaultCodePage))
        return WriteBytes(text.data(), text.size());
    // m_convertBuffer is reused on every call, so a long write does not allocate a fresh buffer
    // each time.
    if (!ConvertText(EncodingKind::CodePage, defaultCodePage, text.data(), text.size(),
                     m_encodingKind, m_codePage, m_convertBuffer)) {
        SetErrorText("The text cannot be converted to code page " + std::to_string(m_codePage) +
                     ".");
        return false;
    }
    return WriteBytes(m_convertBuffer.data(), m_convertBuffer.size());
}

bool UniStdioFile::WriteSignature() {
    if (!m_stream) return false;
    static const char kUtf16Le[] = "\xFF\xFE";
    static const char kUtf16Be[] = "\xFE\xFF";
    static const char kUtf8[] = "\xEF\xBB\xBF";
    std::string_view signature;
    switch (m_encodingKind) {
        case EncodingKind::Uni16Le:
            signature = {kUtf16Le, 2};
            break;
        case EncodingKind::Uni16Be:
            signature = {kUtf16Be, 2};
            break;
        case EncodingKind::Utf8:
            signature = {kUtf8, 3};
            break;
        default:
            break;
    }
    // The length is reset before anything is written, so a failed write leaves it at 0. A kind
    // without a mark writes nothing and succeeds.
    m_signatureLength = 0;
    if (signature.empty()) return true;
    if (std::fseek(m_stream, 0, SEEK_SET) != 0) {
        SetSystemError("fseek", errno);
        return false;
    }
    if (!WriteBytes(signature.data(), signature.size())) return false;
    // The length is recorded only after the bytes are written, so GetSignatureLength counts only a
    // mark that is really in the file.
    m_signatureLength = static_cast<int64_t>(signature.size());
    return true;
}

}  // namespace vl
