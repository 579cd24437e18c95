/*
 * Builds a minimal PE32 file in memory that carries one version resource and writes it to a
 * temporary folder. It then checks what CFileVersion::Read and CFileInfoEx::ReadVersion get from
 * it. Small writers lay out little-endian fields, 4-byte alignment and zero-terminated UTF-16
 * keys. Block nests these into resource blocks, and PortableExecutable wraps the finished version
 * tree in headers, one section and a resource directory. The second test feeds files that are
 * empty, plain text, cut short or full of junk, and expects no version from any of them.
 */
#include "folder/FileVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "folder/FileInfo.h"
#include "support/TestFiles.h"

namespace vl {
namespace {

// Writes the low 16 bits of value little-endian at the offset. It grows the string with zero bytes
// when it is too short, so fields can be placed past the current end.
void Put16(std::string& bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2);
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Writes the low half first, so 0x00010002 is stored as 02 00 01 00.
void Put32(std::string& bytes, size_t at, uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// Rounds the size up to a multiple of 4 with zero bytes: 6 becomes 8, and 8 stays 8.
void Pad4(std::string& bytes) {
    bytes.resize((bytes.size() + 3) & ~size_t{3});
}

// Each ASCII character becomes itself plus a zero byte, terminator included, so "ab" gives six
// bytes.
std::string Utf16z(const std::string& ascii) {
    std::string out;
    for (const char c : ascii + '\0')
        out += std::string{c, '\0'};
    return out;
}

// One block of a version resource: length, value length, type, key, value and children.
std::string Block(const std::string& key, const std::string& value, bool text,
                  const std::vector<std::string>& children = {}) {
    // The six header bytes are filled last, once the full size including children is known.
    // Worked: key "x" adds four bytes (10), padding makes 12, and an empty value with no children
    // leaves the length at 12.
    std::string bytes(6, '\0');
    bytes += Utf16z(key);
    Pad4(bytes);
    bytes += value;
    Pad4(bytes);
    for (const std::string& child : children)
        bytes += child;
    Put16(bytes, 0, static_cast<uint32_t>(bytes.size()));
    // Text values count 16-bit units, while binary values count bytes.
    Put16(bytes, 2, static_cast<uint32_t>(text ? value.size() / 2 : value.size()));
    Put16(bytes, 4, text ? 1 : 0);
    return bytes;
}

// The fixed block is 52 zero bytes with the signature at 0 and the two file-version words at 8 and
// 12. The string table key is the language as four hex digits followed by "04B0", and Translation
// pairs the same two numbers, so the two agree.
std::string VersionResource(uint32_t ms, uint32_t ls, uint16_t language) {
    std::string fixed(52, '\0');
    Put32(fixed, 0, 0xFEEF04BD);
    Put32(fixed, 8, ms);
    Put32(fixed, 12, ls);
    char table[9];
    std::snprintf(table, sizeof table, "%04X04B0", language);
    std::string translation;
    Put16(translation, 0, language);
    Put16(translation, 2, 0x04B0);
    return Block("VS_VERSION_INFO", fixed, false,
                 {Block("StringFileInfo", "", true,
                        {Block(table, "", true,
                               {Block("CompanyName", Utf16z("Acme"), true),
                                Block("FileVersion", Utf16z("1.2"), true)})}),
                  Block("VarFileInfo", "", false, {Block("Translation", translation, false)})});
}

// A PE32 file with one section that holds the resource tree: version type, name 1, one
// language, the resource itself.
std::string PortableExecutable(const std::string& resource) {
    // The first 512 bytes hold the headers. The section's raw data starts at 512, where the return
    // statement appends the directory tree and then the resource.
    std::string file(512, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    // Offset 0x3C points at the PE signature placed at 64; the file header follows at 68 and the
    // optional header at 88.
    Put32(file, 0x3C, 64);
    std::memcpy(&file[64], "PE\0\0", 4);
    Put16(file, 68, 0x14C);
    Put16(file, 70, 1);    // sections
    Put16(file, 84, 224);  // optional header
    Put16(file, 88, 0x10B);
    // In the PE32 optional header the data directories start at offset 96, eight bytes each, so
    // +16 is the third entry, the resource directory. 88 + 92 holds the directory count.
    Put32(file, 88 + 92, 16);
    Put32(file, 88 + 96 + 16, 0x1000);  // resource directory
    Put32(file, 88 + 96 + 20, 0x58 + static_cast<uint32_t>(resource.size()));
    const size_t section = 88 + 224;
    std::memcpy(&file[section], ".rsrc", 5);
    // Virtual size and raw size both cover the 0x58-byte tree plus the resource, which is mapped
    // at 0x1000 and read from file offset 512.
    Put32(file, section + 8, 0x58 + static_cast<uint32_t>(resource.size()));
    Put32(file, section + 12, 0x1000);
    Put32(file, section + 16, 0x58 + static_cast<uint32_t>(resource.size()));
    Put32(file, section + 20, 512);
    // Three directories of 0x18 bytes each (at 0x00, 0x18 and 0x30) and one 16-byte data entry at
    // 0x48 fill exactly 0x58 bytes.
    std::string tree(0x58, '\0');
    // Each directory has a 16-byte header whose id-entry count at +14 is set to 1, followed by one
    // entry holding an id and a target.
    const auto directory = [&tree](size_t at, uint32_t id, uint32_t target) {
        Put16(tree, at + 14, 1);
        Put32(tree, at + 16, id);
        Put32(tree, at + 20, target);
    };
    // A set high bit in the target marks a subdirectory offset. The language entry points at 0x48
    // without that bit, so it points at the data entry.
    directory(0x00, 16, 0x80000018);
    directory(0x18, 1, 0x80000030);
    directory(0x30, 0x409, 0x48);
    // The data entry gives the resource address 0x1000 + 0x58, since the resource follows the tree
    // in the section, and then its size.
    Put32(tree, 0x48, 0x1000 + 0x58);
    Put32(tree, 0x4C, static_cast<uint32_t>(resource.size()));
    return file + tree + resource;
}

// Each 32-bit version word splits into two 16-bit halves, so 0x00010002 and 0x00030004 give
// "1,2,3,4".
TEST(FileVersion, ReadsTheFixedBlockAndTheTextsOfAPortableExecutable) {
    vltest::TempDir dir;
    const std::string path = vltest::WriteFile(
        dir / "tool.exe", PortableExecutable(VersionResource(0x00010002, 0x00030004, 0x0409)));
    CFileVersion version;
    ASSERT_TRUE(version.Read(path));
    EXPECT_EQ(version.fixed.signature, 0xFEEF04BDu);
    EXPECT_EQ(version.fixed.fileVersionMS, 0x00010002u);
    EXPECT_EQ(version.fixed.fileVersionLS, 0x00030004u);
    EXPECT_EQ(version.texts[0], "Acme");
    EXPECT_EQ(version.texts[2], "1.2");
    EXPECT_EQ(version.texts[1], "") << "a missing key leaves its text empty";

    CFileInfoEx info(path);
    ASSERT_TRUE(info.Refresh());
    info.ReadVersion(false);
    EXPECT_EQ(info.GetVersionText(), "1,2,3,4");
}

TEST(FileVersion, AnythingElseHasNoVersion) {
    vltest::TempDir dir;
    // substr returns a copy, so truncated itself keeps the whole file that is read as the last
    // check.
    std::string truncated = PortableExecutable(VersionResource(1, 2, 0x0407));
    // The 600 bytes are the 512-byte header plus the 0x58-byte tree, so the directory points at a
    // resource that is not in the file. The last case has a full tree whose resource is eight 0xFF
    // bytes.
    const std::string cases[] = {
        "",
        "plain text\n",
        std::string("MZ") + std::string(100, '\xff'),
        truncated.substr(0, 600),
        PortableExecutable(std::string(8, '\xff')),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = vltest::WriteFile(dir / ("f" + std::to_string(i)), cases[i]);
        CFileVersion version;
        EXPECT_FALSE(version.Read(path)) << i;
        EXPECT_EQ(version.fixed.fileVersionMS, 0u) << i;
        CFileInfoEx info(path);
        // ReadVersion on a file without a version leaves versionLS at 0.
        EXPECT_EQ(info.ReadVersion(false).versionLS, 0u) << i;
    }
    // Another language than the user's is still read, as the first translation.
    const std::string german = vltest::WriteFile(dir / "de.dll", truncated);
    CFileVersion version;
    ASSERT_TRUE(version.Read(german));
    EXPECT_EQ(version.texts[0], "Acme");
}

}  // namespace
}  // namespace vl
