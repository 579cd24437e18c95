#pragma once
// Reads a text file from one read-only memory image of the whole file. Lines in the default code
// page are copied straight out of the image; other code pages and the Unicode kinds are converted
// as they are read.

#include "text/UniLocalFile.h"

#include "platform/MemoryImage.h"

namespace vl {

class UniMemFile : public UniLocalFile {
public:
    UniMemFile() = default;
    ~UniMemFile() override;
    UniMemFile(const UniMemFile&) = delete;
    UniMemFile& operator=(const UniMemFile&) = delete;

    [[nodiscard]] bool OpenRead(const std::string& path) override;
    bool CloseFile() override;
    bool IsFileOpen() const override { return m_lineNumber >= 0; }
    bool DetectSignature() override;
    [[nodiscard]] bool ReadLine(std::string& text, std::string& ending) override;
    [[nodiscard]] bool ReadLine(std::string& text) override;
    int64_t GetOffset() const override;
    // Reading only.
    [[nodiscard]] bool WriteText(std::string_view) override { return false; }

    [[nodiscard]] bool ReadStatusIfOpen();

private:
    bool ReadPlainLine(std::string& text, std::string& ending);
    bool ReadConvertedLine(std::string& text, std::string& ending);
    bool ReadUnicodeLine(std::string& text, std::string& ending, EncodingKind kind);
    // Takes the line ending at m_pos, if there is one, and counts it.
    void TakeByteEnding(std::string& ending);
    int64_t OffsetOf(const char* p) const { return p - m_image.Data(); }

    MemoryImage m_image;
    const char* m_pos = nullptr;
    const char* m_released = nullptr;  // the image before this was given back to the system
    static constexpr int64_t kReleaseStep = 8 << 20;
};

}  // namespace vl
