#pragma once
// The version resource of a Windows executable or library (PE file), read by a small parser of
// our own: the fixed block with the file and product versions, and the texts of one
// translation. Every other file has none.
//
//     CFileVersion version;
//     if (version.Read(path))
//         uint32_t major = version.fixed.fileVersionMS >> 16;

#include <array>
#include <cstdint>
#include <string>

namespace vl {

class CFileVersion {
public:
    // The fixed block of the resource, 52 bytes on disk, fields in their stored order.
    struct FixedInfo {
        uint32_t signature = 0;  // 0xFEEF04BD
        uint32_t structVersion = 0;
        uint32_t fileVersionMS = 0;
        uint32_t fileVersionLS = 0;
        uint32_t productVersionMS = 0;
        uint32_t productVersionLS = 0;
        uint32_t fileFlagsMask = 0;
        uint32_t fileFlags = 0;
        uint32_t fileOS = 0;
        uint32_t fileType = 0;
        uint32_t fileSubtype = 0;
        uint32_t fileDateMS = 0;
        uint32_t fileDateLS = 0;
    };

    // The keys of the texts, in the order of `texts`.
    static constexpr std::array<const char*, 12> kTextKeys = {
        "CompanyName",    "FileDescription",  "FileVersion",  "InternalName",
        "LegalCopyright", "OriginalFileName", "ProductName",  "ProductVersion",
        "Comments",       "LegalTrademarks",  "PrivateBuild", "SpecialBuild"};

    virtual ~CFileVersion() = default;
    virtual void Clear();

    // False for a file without a version resource (or not a PE file, or unreadable). The texts
    // come from the translation of the user's language, else a neutral or English one, else the
    // first; texts in UTF-8.
    bool Read(const std::string& path);

    FixedInfo fixed;
    std::array<std::string, 12> texts;
};

}  // namespace vl
