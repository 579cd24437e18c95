#pragma once
// State shared by the readers and writers of files on disk.

#include "text/UniFile.h"

namespace vl {

class UniLocalFile : public UniFile {
public:
    UniLocalFile();

    const std::string& GetFullPath() const override { return m_fullPath; }
    const FileError& GetLastFileError() const override { return m_lastError; }
    EncodingKind GetEncodingKind() const override { return m_encodingKind; }
    void SetEncodingKind(EncodingKind kind) override { m_encodingKind = kind; }
    int GetCodePageNumber() const override { return m_codePage; }
    // A number that cannot be converted here is replaced by the default code page, so that
    // reading never turns whole lines into "?" and GetCodePageNumber tells what was used.
    void SetCodePageNumber(int number) override;
    int64_t CurrentLineNumber() const override { return m_lineNumber; }
    const TextStatistics& GetStatistics() const override { return m_statistics; }
    [[nodiscard]] bool ReadStatusFromHandle(int fd) override;
    [[nodiscard]] bool ReadStatus() override;
    void SetSystemError(const std::string& functionName, int number) override;
    void SetErrorText(const std::string& text) override;

    uint64_t GetFileSize() const { return m_size; }
    const std::string& GetPath() const { return m_path; }
    bool SignatureRead() const { return m_signatureRead; }

protected:
    // Forgets what belongs to an open file; the encoding survives for the next open.
    void ResetOpenState();
    void RememberPath(const std::string& path);

    int m_statusState = -1;  // -1 not read, 0 none, 1 read
    uint64_t m_size = 0;
    std::string m_fullPath;
    std::string m_path;
    int64_t m_lineNumber = -1;
    FileError m_lastError;
    bool m_signatureRead = false;
    EncodingKind m_encodingKind = EncodingKind::CodePage;
    int m_codePage;
    TextStatistics m_statistics;
};

}  // namespace vl
