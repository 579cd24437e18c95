#pragma once
// Writes a text file through a buffered stream, converting each piece of text from the default
// code page to the file's encoding.
//
//     UniStdioFile file;
//     file.SetEncodingKind(kind);
//     file.SetCodePageNumber(codePage);
//     if (!file.CreateForWriting(path)) return file.GetLastFileError().Text();
//     bool ok = file.WriteSignature() && file.WriteText(text);
//     ok = file.CloseFile() && ok;   // a full disk may show only when the buffer goes out

#include "text/UniLocalFile.h"

#include <cstdio>

namespace vl {

class UniStdioFile : public UniLocalFile {
public:
    UniStdioFile() = default;
    ~UniStdioFile() override;
    UniStdioFile(const UniStdioFile&) = delete;
    UniStdioFile& operator=(const UniStdioFile&) = delete;

    // Opens with mode "rb".
    [[nodiscard]] bool OpenRead(const std::string& path) override;
    [[nodiscard]] bool CloseFile() override;
    bool IsFileOpen() const override { return m_stream != nullptr; }
    // Reads the first bytes, then positions the stream just behind the signature.
    bool DetectSignature() override;
    // Writing only.
    bool ReadLine(std::string&, std::string&) override { return false; }
    bool ReadLine(std::string&) override { return false; }
    int64_t GetOffset() const override;
    [[nodiscard]] bool WriteText(std::string_view text) override;

    [[nodiscard]] bool ReadStatusIfClosed();
    // Creates or truncates the file for binary writing (mode "w+b").
    [[nodiscard]] bool CreateForWriting(const std::string& path);
    // CreateForWriting, then the encoding kind UTF-8.
    [[nodiscard]] bool CreateForWritingUtf8(const std::string& path);
    // Closes, then opens the path with an fopen mode; fails on an empty path.
    [[nodiscard]] bool OpenWithMode(const std::string& path, const char* mode);
    // Writes the encoding kind's signature at offset 0 (nothing for 8-bit text).
    [[nodiscard]] bool WriteSignature();
    int64_t GetSignatureLength() const { return m_signatureLength; }
    // Hands buffered data to the system; with toDisk also waits until the device has it.
    [[nodiscard]] bool Flush(bool toDisk = false);

private:
    bool WriteBytes(const char* bytes, size_t size);

    FILE* m_stream = nullptr;
    int64_t m_signatureLength = 0;
    std::string m_convertBuffer;
};

}  // namespace vl
