/*
 * Stores one line's bytes, text then ending, either in storage the line owns or in a region the
 * caller hands in, always followed by a NUL. Growth goes through Reserve, which keeps the existing
 * bytes and moves a line out of a borrowed region into owned storage. DetectEnding then derives
 * the text and ending lengths from the final bytes, while shrinking edits such as EraseText and
 * CutTail work in place in whichever storage the line has.
 */
#include "text/SyntaxTextLine.h"

#include <algorithm>
#include <cstring>

namespace vl {

CSyntaxTextLine::CSyntaxTextLine(std::string_view textWithEnding) {
    Assign(textWithEnding);
}

// m_owned stays false, so Release never frees the region; the capacity counts the NUL, so Reserve
// keeps the line in the region only while its bytes still fit there.
CSyntaxTextLine::CSyntaxTextLine(std::string_view textWithEnding, char* region) {
    const int total = static_cast<int>(textWithEnding.size());
    if (total > 0) std::memcpy(region, textWithEnding.data(), textWithEnding.size());
    region[total] = '\0';
    m_text = region;
    m_capacity = total + 1;
    DetectEnding(total);
}

void CSyntaxTextLine::Release() {
    if (m_owned) delete[] m_text;
    m_text = nullptr;
    m_owned = false;
    m_capacity = 0;
}

// The old bytes are copied before Release, so a line in a block region keeps its content when it
// moves to owned storage. Example: 20 bytes get StorageFor(20) = 32.
void CSyntaxTextLine::Reserve(int bytes) {
    if (m_text && bytes + 1 <= m_capacity) return;
    const int capacity = StorageFor(bytes);
    char* storage = new char[static_cast<size_t>(capacity)];
    const int kept = m_text ? std::min(FullLength(), bytes) : 0;
    if (kept > 0) std::memcpy(storage, m_text, static_cast<size_t>(kept));
    storage[kept] = '\0';
    Release();
    m_text = storage;
    m_owned = true;
    m_capacity = capacity;
}

// Example: "ab\r\n" (total 4) gives an ending of 2 and a length of 2. With no final "\r" or "\n"
// the previous ending length is kept, capped at total.
void CSyntaxTextLine::DetectEnding(int total) {
    const char* data = m_text;
    if (total >= 2 && data[total - 2] == '\r' && data[total - 1] == '\n')
        m_endingLength = 2;
    else if (total >= 1 && (data[total - 1] == '\r' || data[total - 1] == '\n'))
        m_endingLength = 1;
    else
        m_endingLength = std::min(static_cast<int>(m_endingLength), total);
    m_length = total - static_cast<int>(m_endingLength);
}

void CSyntaxTextLine::Assign(std::string_view textWithEnding) {
    const int total = static_cast<int>(textWithEnding.size());
    Release();
    // Zeroing both lengths makes Reserve allocate afresh and copy nothing, and makes
    // DetectEnding's fallback give an ending of 0.
    m_length = m_endingLength = 0;
    Reserve(total);
    if (total > 0) std::memcpy(m_text, textWithEnding.data(), textWithEnding.size());
    m_text[total] = '\0';
    DetectEnding(total);
}

void CSyntaxTextLine::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    const int old = FullLength();
    const int total = old + static_cast<int>(bytes.size());
    Reserve(total);
    // The new bytes go after the text; an ending kept after it (rare) moves behind them.
    char* data = m_text;
    if (m_endingLength > 0)
        std::memmove(data + m_length + bytes.size(), data + m_length,
                     static_cast<size_t>(m_endingLength));
    std::memcpy(data + m_length, bytes.data(), bytes.size());
    data[total] = '\0';
    // With an ending already present, a "\n" among the new bytes is not taken as an ending.
    // Without one, line "ab" plus "c\n" gives text "abc" and ending "\n".
    if (m_endingLength > 0) {
        m_length += static_cast<int>(bytes.size());
        return;
    }
    DetectEnding(total);
}

// Whatever remains becomes text: "ab\r\n" with count 1 leaves text "ab\r" and no ending.
std::string CSyntaxTextLine::CutTail(int count) {
    const int total = FullLength();
    count = std::clamp(count, 0, total);
    std::string tail(Data() + total - count, static_cast<size_t>(count));
    if (m_text) m_text[total - count] = '\0';
    m_length = total - count;
    m_endingLength = 0;
    return tail;
}

// Example: "abcd\n" with from 1 and to 3 moves 3 bytes ("d\n" and the NUL) to offset 1, leaving
// "ad\n".
void CSyntaxTextLine::EraseText(int from, int to) {
    from = std::clamp(from, 0, Length());
    to = std::clamp(to, from, Length());
    if (from == to) return;
    char* data = m_text;
    // Moves the rest of the text, the ending and the NUL down.
    std::memmove(data + from, data + to, static_cast<size_t>(FullLength() - to + 1));
    m_length -= to - from;
}

void CSyntaxTextLine::SetEnding(std::string_view ending) {
    const int total = m_length + static_cast<int>(ending.size());
    // Reserve keeps at least the first m_length bytes, so the text survives while the old ending
    // is overwritten.
    Reserve(total);
    std::memcpy(m_text + m_length, ending.data(), ending.size());
    m_text[total] = '\0';
    m_endingLength = static_cast<int>(ending.size());
}

}  // namespace vl
