/*
 * Reads a PE file's version resource and fills CFileVersion from it. ReadVersionResource finds the
 * resource through the DOS and PE headers, the section table and the three-level resource tree,
 * and returns its raw bytes. ReadBlock and FindBlock then walk the nested, length-prefixed blocks
 * inside those bytes, ChooseTranslation picks one language and code page, and TextOf turns the
 * chosen UTF-16 values into UTF-8. Read calls Clear first, so every early return leaves the fixed
 * block zeroed and the texts empty. Every multi-byte value is read little-endian through Get16 and
 * Get32, which give 0 past the end of the bytes.
 */
#include "folder/FileVersion.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/Utf8.h"

namespace vl {
namespace {

// A version resource is small; anything larger is taken for a damaged file.
constexpr uint32_t kMaxResourceBytes = 1 << 20;
constexpr uint32_t kVersionResourceType = 16;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;
// The root value must be exactly this long and start with kFixedSignature for Read to copy it, and
// a static_assert ties FixedInfo's size to it.
constexpr size_t kFixedBytes = 52;
// The interface speaks English until languages are added, so its translation is preferred.
constexpr uint16_t kUserLanguage = 0x0409;

// Returns 0 when fewer than two bytes remain, so truncated headers read as zeros instead of
// reading past the string.
uint16_t Get16(const std::string& bytes, size_t at) {
    if (at + 2 > bytes.size()) return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Low half first: bytes 78 56 34 12 give 0x12345678. A half that lies past the end reads as 0.
uint32_t Get32(const std::string& bytes, size_t at) {
    return Get16(bytes, at) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

// Bytes of the file at an offset; fewer (or none) at its end or on a read error.
std::string ReadAt(int fd, uint64_t offset, size_t size) {
    // The buffer shrinks to the count actually read, so callers check size() to detect a short
    // file; a failed read gives an empty string.
    std::string bytes(size, '\0');
    const IoResult got = PreadAll(fd, bytes.data(), size, static_cast<off_t>(offset));
    bytes.resize(got.Ok() ? got.size : 0);
    return bytes;
}

// The version resource's bytes: headers, sections, then the resource tree's levels of type,
// name and language, taking the first name and language of the version type.
std::optional<std::string> ReadVersionResource(int fd) {
    // The DOS header must be a full 64 bytes and begin with "MZ"; its word at 0x3C is the file
    // offset of the PE signature.
    const std::string dos = ReadAt(fd, 0, 64);
    if (dos.size() < 64 || dos.compare(0, 2, "MZ") != 0) return std::nullopt;
    const uint32_t peAt = Get32(dos, 0x3C);
    // The 4-byte signature and the 20-byte file header, plus room for the optional header up to
    // its data directories; a shorter read is checked below.
    const std::string pe = ReadAt(fd, peAt, 24 + 240);
    if (pe.size() < 24 || pe.compare(0, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
    // In the file header the section count is at 6 and the optional header's size at 20; the
    // optional header starts at 24 with its magic.
    const uint16_t sectionCount = Get16(pe, 6);
    const uint16_t optionalSize = Get16(pe, 20);
    const uint16_t magic = Get16(pe, 24);
    // The data directories start 96 bytes into a PE32 optional header (0x10B) and 112 bytes into a
    // PE32+ one (0x20B); for PE32+ that is 24 + 112 = 136 in pe.
    const size_t directories = 24 + (magic == 0x20B ? 112 : 96);
    // The read must reach past the resource entry, the third directory entry at 8 bytes each,
    // hence directories + 24.
    if ((magic != 0x10B && magic != 0x20B) || directories + 24 > pe.size()) return std::nullopt;
    // The resource table's RVA; 0 means the file has no resources.
    const uint32_t resourceRva = Get32(pe, directories + 2 * 8);
    if (resourceRva == 0) return std::nullopt;
    // Section headers follow the optional header, 40 bytes each; a short read only leaves fewer of
    // them to search.
    const std::string sections = ReadAt(fd, peAt + 24 + optionalSize, size_t{sectionCount} * 40);
    // Maps an RVA to a file offset through the first section that holds it. For example, RVA
    // 0x5200 in a section at 0x5000 with raw data at 0x3400 gives 0x3600.
    const auto fileOffset = [&](uint32_t rva) -> std::optional<uint64_t> {
        for (size_t at = 0; at + 40 <= sections.size(); at += 40) {
            const uint32_t address = Get32(sections, at + 12);
            // The larger of the virtual size and the raw size is the extent, so an RVA is still
            // found when one of the two is zero.
            const uint32_t extent = std::max(Get32(sections, at + 8), Get32(sections, at + 16));
            if (rva >= address && rva - address < extent)
                return uint64_t{Get32(sections, at + 20)} + (rva - address);
        }
        return std::nullopt;
    };
    const std::optional<uint64_t> base = fileOffset(resourceRva);
    if (!base) return std::nullopt;
    // One level of the tree: the entry with the given id (or the first when id is empty).
    const auto enter = [&](uint32_t directory,
                           std::optional<uint32_t> id) -> std::optional<uint32_t> {
        // A directory header is 16 bytes; its last two words count the named and the id entries,
        // which follow together as 8-byte records of id, then offset.
        const std::string head = ReadAt(fd, *base + directory, 16);
        const size_t count = size_t{Get16(head, 12)} + Get16(head, 14);
        const std::string entries =
            ReadAt(fd, *base + directory + 16, std::min<size_t>(count, 4096) * 8);
        for (size_t at = 0; at + 8 <= entries.size(); at += 8)
            if (!id || Get32(entries, at) == *id) return Get32(entries, at + 4);
        return std::nullopt;
    };
    // The first level picks the version type. A set high bit in the result marks a subdirectory,
    // and the loop descends at most two more levels, name and then language, taking the first
    // entry at each.
    std::optional<uint32_t> next = enter(0, kVersionResourceType);
    for (int level = 0; level < 2 && next && (*next & 0x80000000u); ++level)
        next = enter(*next & 0x7FFFFFFFu, std::nullopt);
    // The last offset must be a data entry with the high bit clear; a deeper tree is rejected
    // here.
    if (!next || (*next & 0x80000000u)) return std::nullopt;
    // The data entry holds the data's RVA at 0 and its size at 4. Directory offsets are relative
    // to base, but this RVA goes through the sections again.
    const std::string data = ReadAt(fd, *base + *next, 16);
    const uint32_t size = Get32(data, 4);
    const std::optional<uint64_t> at = fileOffset(Get32(data, 0));
    // data.size() is checked only here because Get32 already gave 0 on a short read. A size of 0,
    // or one above kMaxResourceBytes, is refused.
    if (data.size() < 16 || !at || size == 0 || size > kMaxResourceBytes) return std::nullopt;
    return ReadAt(fd, *at, size);
}

// One block of the resource: a length, a value, a key and children, all 32-bit aligned.
struct Block {
    std::u16string key;
    // valueAt, childrenAt and end are offsets into the whole resource string, not into the block;
    // end is one past the block's last byte.
    size_t valueAt = 0;
    size_t valueBytes = 0;
    size_t childrenAt = 0;
    size_t end = 0;
};

// Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
size_t Align4(size_t at) {
    return (at + 3) & ~size_t{3};
}

// The 6-byte header holds the total length, the value length and a type word; type 1 marks text,
// whose value length counts 16-bit units.
std::optional<Block> ReadBlock(const std::string& bytes, size_t at, size_t limit) {
    if (at + 6 > limit) return std::nullopt;
    const size_t length = Get16(bytes, at);
    const size_t valueLength = Get16(bytes, at + 2);
    const bool text = Get16(bytes, at + 4) == 1;
    // A block shorter than its header, or one that reaches past limit (the parent's end), is
    // rejected, so a child never extends beyond its parent.
    if (length < 6 || at + length > limit) return std::nullopt;
    Block block;
    block.end = at + length;
    size_t cursor = at + 6;
    // For a 3-unit key at offset 0, the loop stops with cursor at 12 on the terminator, so the
    // value starts at Align4(14) = 16.
    for (; cursor + 2 <= block.end; cursor += 2) {
        const char16_t unit = Get16(bytes, cursor);
        if (unit == 0) break;
        block.key.push_back(unit);
    }
    block.valueAt = Align4(cursor + 2);
    // A text value of 10 units counts 20 bytes. The value is clipped to what is left of the block,
    // and is 0 when it would start at or after end.
    block.valueBytes = std::min(text ? valueLength * 2 : valueLength,
                                block.end > block.valueAt ? block.end - block.valueAt : 0);
    // Without children this can reach or pass end, which ends FindBlock's scan at once.
    block.childrenAt = Align4(block.valueAt + block.valueBytes);
    return block;
}

// The block at a path of keys below the root, as the platform's version query finds it.
std::optional<Block> FindBlock(const std::string& bytes, const std::vector<std::u16string>& path) {
    // Each key picks the first child with exactly that key, case included; a key that is not found
    // makes the result empty. An empty path gives the root.
    std::optional<Block> block = ReadBlock(bytes, 0, bytes.size());
    for (const std::u16string& key : path) {
        if (!block) return std::nullopt;
        std::optional<Block> found;
        for (size_t at = block->childrenAt; at < block->end;) {
            const std::optional<Block> child = ReadBlock(bytes, at, block->end);
            if (!child) break;
            if (child->key == key) {
                found = child;
                break;
            }
            // Siblings are padded to 4 bytes, so the next one starts at the aligned end of this
            // one.
            at = Align4(child->end);
        }
        block = found;
    }
    return block;
}

// Widens each byte to one unit, which is correct only for ASCII such as the keys and the hex table
// name.
std::u16string Utf16(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string TextOf(const std::string& bytes, const Block& block) {
    std::string text;
    for (size_t at = block.valueAt; at + 2 <= block.valueAt + block.valueBytes; at += 2) {
        char32_t unit = Get16(bytes, at);
        if (unit == 0) break;
        // A high surrogate followed by a low one is combined, and the loop skips the second unit:
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (IsHighSurrogate(unit) && IsLowSurrogate(Get16(bytes, at + 2))) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (Get16(bytes, at + 2) - 0xDC00);
            at += 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            unit = '?';
        }
        AppendUtf8(text, unit);
    }
    return text;
}

// The translation (language, code page) whose texts are read: the user's language, else the
// first with the same primary language, else a neutral one, else an English one, else the first.
std::optional<uint32_t> ChooseTranslation(const std::string& bytes) {
    const std::optional<Block> table = FindBlock(bytes, {u"VarFileInfo", u"Translation"});
    // With fewer than 4 bytes there is no complete pair. After this check pairs holds at least one
    // pair, which pairs.front() relies on.
    if (!table || table->valueBytes < 4) return std::nullopt;
    std::vector<uint32_t> pairs;
    for (size_t at = table->valueAt; at + 4 <= table->valueAt + table->valueBytes; at += 4)
        pairs.push_back(uint32_t{Get16(bytes, at)} << 16 | Get16(bytes, at + 2));
    const auto language = [](uint32_t pair) { return pair >> 16; };
    // Each test scans every pair before the next test is tried, so an earlier test wins over an
    // earlier pair. The primary language is the low byte of the language id.
    for (const auto& test : std::initializer_list<bool (*)(uint32_t)>{
             [](uint32_t l) { return l == kUserLanguage; },
             [](uint32_t l) { return (l & 0xFF) == (kUserLanguage & 0xFF); },
             [](uint32_t l) { return (l & 0xFF) == 0; },
             [](uint32_t l) { return (l & 0xFF) == 9; }})
        for (const uint32_t pair : pairs)
            if (test(language(pair))) return pair;
    return pairs.front();
}

}  // namespace

void CFileVersion::Clear() {
    fixed = FixedInfo{};
    for (std::string& text : texts)
        text.clear();
}

// Because Clear runs first, a false result, and any part the resource lacks, leaves the default
// values.
bool CFileVersion::Read(const std::string& path) {
    Clear();
    const UniqueFd fd = OpenRegularFile(path);
    if (!fd) return false;
    const std::optional<std::string> bytes = ReadVersionResource(fd.get());
    const std::optional<Block> root = bytes ? ReadBlock(*bytes, 0, bytes->size()) : std::nullopt;
    if (!root) return false;
    // If the value has the wrong length or signature, fixed stays zeroed and reading continues
    // with the texts.
    if (root->valueBytes == kFixedBytes && Get32(*bytes, root->valueAt) == kFixedSignature) {
        // The words are read little-endian one at a time, so the memcpy fills FixedInfo in stored
        // order with host-order values.
        uint32_t words[kFixedBytes / 4];
        for (size_t i = 0; i < kFixedBytes / 4; ++i)
            words[i] = Get32(*bytes, root->valueAt + 4 * i);
        static_assert(sizeof(FixedInfo) == kFixedBytes);
        std::memcpy(&fixed, words, kFixedBytes);
    }
    const std::optional<uint32_t> translation = ChooseTranslation(*bytes);
    // Without a translation table the read still succeeds, with the fixed block only.
    if (!translation) return true;
    char table[9];
    // The string table's key is 8 uppercase hex digits, language then code page: the pair
    // 0x040904B0 gives "040904B0".
    std::snprintf(table, sizeof table, "%04X%04X", *translation >> 16, *translation & 0xFFFF);
    // texts[i] belongs to kTextKeys[i]; a key missing from the chosen table leaves its text empty.
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<Block> text =
            FindBlock(*bytes, {u"StringFileInfo", Utf16(table), Utf16(kTextKeys[i])});
        if (text) texts[i] = TextOf(*bytes, *text);
    }
    return true;
}

}  // namespace vl
