#pragma once
// One line of a text buffer: its characters followed by its own line ending. Only the last line of
// a buffer may lack an ending. A line either owns its storage or keeps its bytes in a region of a
// large block that its buffer owns (the lines of a loaded file); such a line edits within that
// region and moves to storage of its own when it outgrows it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
    CSyntaxTextLine(CSyntaxTextLine&& other) noexcept
        : m_text(std::exchange(other.m_text, nullptr)),
          m_owned(std::exchange(other.m_owned, false)),
          m_length(std::exchange(other.m_length, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)),
          m_endingLength(std::exchange(other.m_endingLength, 0)),
          m_flags(std::exchange(other.m_flags, 0)),
          m_revision(std::exchange(other.m_revision, 0)) {}
    CSyntaxTextLine& operator=(CSyntaxTextLine&& other) noexcept {
        if (this == &other) return *this;
        if (m_owned) delete[] m_text;
        m_text = std::exchange(other.m_text, nullptr);
        m_owned = std::exchange(other.m_owned, false);
        m_length = std::exchange(other.m_length, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_endingLength = std::exchange(other.m_endingLength, 0);
        m_flags = std::exchange(other.m_flags, 0);
        m_revision = std::exchange(other.m_revision, 0);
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
    // Gives the line another ending (empty for none).
    void SetEnding(std::string_view ending);

    // Storage for n bytes of text and ending plus the terminating NUL, in 16-byte steps.
    static int StorageFor(int n) { return ((n + 1) / 16 + 1) * 16; }

private:
    const char* Data() const { return m_text ? m_text : ""; }
    void Reserve(int bytes);
    void DetectEnding(int total);
    // Frees owned storage; the line then has none.
    void Release();

    char* m_text = nullptr;
    bool m_owned = false;  // m_text was allocated by the line
    int m_length = 0;
    int m_capacity = 0;  // 0 means no storage
    int m_endingLength = 0;
    uint32_t m_flags = 0;
    uint32_t m_revision = 0;
};

}  // namespace vl
