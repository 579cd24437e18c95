#pragma once
// One line of a text buffer: its characters followed by its own line ending. Only the last line of
// a buffer may lack an ending. A line either owns its storage or keeps its bytes in a region of a
// large block that its buffer owns (the lines of a loaded file); such a line edits within that
// region and moves to storage of its own when it outgrows it.

#include <cstdint>
#include <string>
#include <string_view>

namespace vl {

// Line flag bits. The bookmark belongs to the editor; the others to the aligned comparison model.
enum LineFlags : uint32_t {
    kLineBookmark = 0x80000,
    kLineGhost = 0x1000000,
    kLineChanged = 0x2000000,
    kLineTrivial = 0x4000000,
    kLineUnique = 0x8000000,
};

class CSyntaxTextLine {
public:
    CSyntaxTextLine() = default;
    // Stores the bytes; a final "\r\n", "\r" or "\n" becomes the line's ending.
    explicit CSyntaxTextLine(std::string_view textWithEnding);
    // Copies the bytes and a terminating NUL into `region` (textWithEnding.size() + 1 bytes),
    // which must outlive the line or its next growth.
    CSyntaxTextLine(std::string_view textWithEnding, char* region);
    ~CSyntaxTextLine() {
        if (m_owned) delete[] m_text;
    }
    CSyntaxTextLine(const CSyntaxTextLine&) = delete;
    CSyntaxTextLine& operator=(const CSyntaxTextLine&) = delete;
    // A moved-from line is an empty line without storage and without flags. Moving is kept
    // inline: a growing line array moves every line.
    CSyntaxTextLine(CSyntaxTextLine&& other) noexcept { Take(other); }
    CSyntaxTextLine& operator=(CSyntaxTextLine&& other) noexcept {
        if (this == &other) return *this;
        if (m_owned) delete[] m_text;
        Take(other);
        return *this;
    }

    std::string_view Text() const { return {Data(), static_cast<size_t>(m_length)}; }
    std::string_view Ending() const {
        return {Data() + m_length, static_cast<size_t>(m_endingLength)};
    }
    std::string_view TextWithEnding() const {
        return {Data(), static_cast<size_t>(m_length + m_endingLength)};
    }
    int Length() const { return m_length; }
    int EndingLength() const { return m_endingLength; }
    int FullLength() const { return m_length + m_endingLength; }
    int Capacity() const { return m_capacity; }
    uint32_t Flags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t Revision() const { return m_revision; }
    void SetRevision(uint32_t revision) { m_revision = revision; }

    // Replaces text and ending; flags and revision stay.
    void Assign(std::string_view textWithEnding);
    // Appends after the text. A new final ending is detected; otherwise the ending length stays,
    // which is 0 for the lines this is meant for.
    void Append(std::string_view bytes);
    // Removes and returns the last count bytes (text and ending); the line keeps no ending.
    std::string CutTail(int count);
    // Removes the text bytes [from, to); the ending stays.
    void EraseText(int from, int to);
    // Gives the line another ending (empty for none) of at most seven bytes.
    void SetEnding(std::string_view ending);

    // Storage for n bytes of text and ending plus the terminating NUL, in 16-byte steps.
    static int StorageFor(int n) { return ((n + 1) / 16 + 1) * 16; }
    // The most text and ending one line can hold.
    static constexpr int kLongest = (1 << 29) - 32;

private:
    const char* Data() const { return m_text ? m_text : ""; }
    void Reserve(int bytes);
    void DetectEnding(int total);
    // Frees owned storage; the line then has none.
    void Release();

    void Take(CSyntaxTextLine& other) {
        m_text = other.m_text;
        m_length = other.m_length;
        m_endingLength = other.m_endingLength;
        m_capacity = other.m_capacity;
        m_owned = other.m_owned;
        m_flags = other.m_flags;
        m_revision = other.m_revision;
        other.m_text = nullptr;
        other.m_length = other.m_endingLength = other.m_capacity = other.m_owned = 0;
        other.m_flags = other.m_revision = 0;
    }

    // Packed into 24 bytes: the line array of a long file is as large as its text otherwise, and
    // inserting a line moves half of it.
    char* m_text = nullptr;
    uint32_t m_length : 29 = 0;
    uint32_t m_endingLength : 3 = 0;
    uint32_t m_capacity : 31 = 0;  // 0 means no storage
    uint32_t m_owned : 1 = 0;      // m_text was allocated by the line
    uint32_t m_flags = 0;
    uint32_t m_revision = 0;
};

static_assert(sizeof(CSyntaxTextLine) == 24);

}  // namespace vl
