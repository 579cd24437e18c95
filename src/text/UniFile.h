#pragma once
// A text file read line by line or written piece by piece, in one of the encoding kinds, with the
// statistics the reader keeps. UniMemFile reads, UniStdioFile writes.
//
//     UniMemFile file;
//     if (!file.OpenRead(path)) return file.GetLastFileError().Text();
//     if (!file.DetectSignature()) file.SetCodePageNumber(codePage);
//     std::string text, ending;
//     while (file.ReadLine(text, ending)) ...

#include "text/EncodingKind.h"
#include "text/FileError.h"
#include "text/TextStatistics.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

class UniFile {
public:
    [[nodiscard]] virtual bool OpenRead(const std::string& path) = 0;
    // False when data could not be written out before closing (a writer on a full disk).
    [[nodiscard]] virtual bool CloseFile() = 0;
    virtual bool IsFileOpen() const = 0;
    virtual const std::string& GetFullPath() const = 0;
    virtual const FileError& GetLastFileError() const = 0;
    // Looks for a byte order mark; true when one was found and skipped.
    virtual bool DetectSignature() = 0;
    virtual EncodingKind GetEncodingKind() const = 0;
    virtual void SetEncodingKind(EncodingKind kind) = 0;
    virtual int GetCodePageNumber() const = 0;
    virtual void SetCodePageNumber(int number) = 0;
    // The next line in the default code page, and its ending ("\r\n", "\n", "\r", or empty for
    // the last line and for a line stopped by a NUL). False at the end of the data.
    [[nodiscard]] virtual bool ReadLine(std::string& text, std::string& ending) = 0;
    [[nodiscard]] virtual bool ReadLine(std::string& text) = 0;
    // -1 when closed; else the count of lines read that ended with a line ending.
    virtual int64_t CurrentLineNumber() const = 0;
    virtual int64_t GetOffset() const = 0;
    // Writes text given in the default code page, converted to the file's encoding.
    [[nodiscard]] virtual bool WriteText(std::string_view text) = 0;
    virtual const TextStatistics& GetStatistics() const = 0;
    [[nodiscard]] virtual bool ReadStatusFromHandle(int fd) = 0;
    [[nodiscard]] virtual bool ReadStatus() = 0;
    virtual void SetSystemError(const std::string& functionName, int number) = 0;
    virtual void SetErrorText(const std::string& text) = 0;

    virtual ~UniFile() = default;
};

}  // namespace vl
