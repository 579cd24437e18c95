/*
 * Lines are kept as fixed-layout records in m_lines, and the text of lines appended one at a time
 * is carved out of shared blocks by BlockRegion. The blocks grow from 4 KB to 4 MB, a text over 64
 * KB gets a block of its own, and blocks of 2 MB or more are mapped from the system. Inserting or
 * erasing records moves them as raw bytes and zeroes the stale copies, so each text keeps exactly
 * one owner. Every change to line text cuts the cached parse states back to the first changed
 * line. Lines are always cleared before the blocks holding their text are freed.
 */
#include "text/SyntaxTextBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "text/TextFunctions.h"

namespace vl {
namespace {

// Blocks start small for small documents and double up to the largest size.
constexpr size_t kFirstBlockSize = size_t{4} << 10;
// Requests of this size or more are mapped (AllocateBlock) or huge-page aligned
// (AllocateLineMemory); smaller ones use operator new.
constexpr size_t kHugePageSize = size_t{2} << 20;
constexpr size_t kLargestBlockSize = 2 * kHugePageSize;
// Longer texts get a block of their own, so that little of a block is left unused.
constexpr size_t kOwnBlockSize = size_t{64} << 10;

// Rounds up to whole 2 MiB pages: 3 MiB + 1 byte gives 4 MiB, and exactly 2 MiB stays 2 MiB.
size_t HugePageRoundUp(size_t bytes) {
    return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
}

// A line record holds no pointer into itself, and its all-zero bytes are an empty line that owns
// nothing. So records move as bytes: inserting or removing lines in a long file moves the rest
// of the array in one block instead of line by line.
static_assert(std::is_standard_layout_v<CSyntaxTextLine>);

// memmove allows overlapping ranges, but afterwards source and destination slots hold the same
// pointers; the caller must ForgetRecords the stale slots, or two records would free one text.
void MoveRecords(CSyntaxTextLine* to, const CSyntaxTextLine* from, size_t count) {
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from),
                 count * sizeof(CSyntaxTextLine));
}

// Makes records empty without freeing what they pointed to, now that other records own it.
void ForgetRecords(CSyntaxTextLine* records, size_t count) {
    std::memset(static_cast<void*>(records), 0, count * sizeof(CSyntaxTextLine));
}

// Large blocks are mapped on their own, so that their memory goes back to the system as soon as
// a document lets its lines go.
char* AllocateBlock(size_t bytes) {
    // The same size test in FreeBlock picks the matching release, so a block must be freed with
    // the size it was allocated with.
    if (bytes < kHugePageSize) return static_cast<char*>(::operator new(bytes));
    void* memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Failure throws like operator new does, so callers handle both paths alike.
    if (memory == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(memory);
}

void FreeBlock(char* memory, size_t bytes) {
    if (bytes < kHugePageSize)
        ::operator delete(memory);
    else
        ::munmap(memory, bytes);
}

}  // namespace

// aligned_alloc needs a size that is a multiple of the alignment, hence the rounding;
// FreeLineMemory takes the unrounded size, which makes the same under-2-MiB decision.
void* AllocateLineMemory(size_t bytes) {
    if (bytes < kHugePageSize) return ::operator new(bytes);
    const size_t size = HugePageRoundUp(bytes);
    void* memory = std::aligned_alloc(kHugePageSize, size);
    if (!memory) throw std::bad_alloc();
    // Only advice: without huge pages the memory works the same.
    ::madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

void FreeLineMemory(void* memory, size_t bytes) {
    if (bytes < kHugePageSize)
        ::operator delete(memory);
    else
        std::free(memory);
}

CSyntaxTextBuffer::~CSyntaxTextBuffer() {
    // The lines go first: none may outlive the block holding its text.
    m_lines.clear();
    FreeBlocks();
}

// With m_blockSize back at 0, the next BlockRegion starts over with a 4 KB block.
void CSyntaxTextBuffer::FreeBlocks() {
    for (const Block& block : m_blocks)
        FreeBlock(block.memory, block.size);
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blockUsed = m_blockSize = 0;
}

// shrink_to_fit also returns the large array that LoadText reserves.
void CSyntaxTextBuffer::ReleaseAllLines() {
    m_lines.clear();
    m_lines.shrink_to_fit();
    FreeBlocks();
    m_parseStates.clear();
}

// Regions are consecutive bytes of the last block, with no alignment. For example, if 3000 bytes
// are left in a 4 KB block, a request for 5000 opens an 8 KB block, and the old tail stays unused.
// A 70 KB request gets an exact block of its own, placed before the last one so that back() still
// names the current block.
char* CSyntaxTextBuffer::BlockRegion(size_t bytes) {
    // Room for the record first, so that a block is never allocated without one.
    m_blocks.reserve(m_blocks.size() + 1);
    if (bytes > kOwnBlockSize) {
        // Inserted before the current block, which stays current.
        const Block own{AllocateBlock(bytes), bytes};
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, own);
        return own.memory;
    }
    if (m_blocks.empty() || m_blockSize - m_blockUsed < bytes) {
        const size_t size =
            std::max(std::clamp(2 * m_blockSize, kFirstBlockSize, kLargestBlockSize), bytes);
        m_blocks.push_back({AllocateBlock(size), size});
        m_blockSize = size;
        m_blockUsed = 0;
    }
    char* region = m_blocks.back().memory + m_blockUsed;
    m_blockUsed += bytes;
    return region;
}

void CSyntaxTextBuffer::StoreLine(std::string_view text, int index, int count) {
    if (count <= 0) return;
    if (index < 0 || index > LineCount()) index = LineCount();
    InvalidateParseStates(index);
    if (count == 1 && index == LineCount()) {
        m_lines.emplace_back(text, BlockRegion(text.size() + 1));
        return;
    }
    std::vector<CSyntaxTextLine> copies;
    copies.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        copies.emplace_back(text);
    InsertLineRecords(index, copies);
}

// The count is clipped to the lines that remain: with 10 lines, index 8 and count 5 drop 2 lines.
void CSyntaxTextBuffer::DropLines(int index, int count) {
    if (!ValidLine(index) || count <= 0) return;
    count = std::min(count, LineCount() - index);
    InvalidateParseStates(index);
    EraseLineRecords(index, count);
}

// Example: old 5, at 2, count 3. The array is resized to 8, records 2..4 are moved to 5..7, and
// slots 2..4 are zeroed so that move-assigning into them frees nothing now owned by 5..7. The
// records in `lines` are left moved-from.
void CSyntaxTextBuffer::InsertLineRecords(int index, std::vector<CSyntaxTextLine>& lines) {
    const size_t at = static_cast<size_t>(index);
    const size_t count = lines.size();
    const size_t old = m_lines.size();
    if (count == 0 || at > old) return;
    // Grows by empty records first, which the move below may overwrite.
    m_lines.resize(old + count);
    CSyntaxTextLine* records = m_lines.data();
    MoveRecords(records + at + count, records + at, old - at);
    ForgetRecords(records + at, count);
    for (size_t i = 0; i < count; ++i)
        records[at + i] = std::move(lines[i]);
}

// Example: old 8, at 2, n 3. Records 2..4 are emptied to release their text, 5..7 are moved down
// to 2..4, and 5..7 are zeroed so that resize destroys nothing twice.
void CSyntaxTextBuffer::EraseLineRecords(int index, int count) {
    const size_t at = static_cast<size_t>(index);
    const size_t n = static_cast<size_t>(count);
    const size_t old = m_lines.size();
    if (count <= 0 || at + n > old) return;
    CSyntaxTextLine* records = m_lines.data();
    for (size_t i = at; i < at + n; ++i)
        records[i] = CSyntaxTextLine();
    MoveRecords(records + at, records + at + n, old - at - n);
    ForgetRecords(records + old - n, n);
    m_lines.resize(old - n);
}

// Raw byte move with no bounds or ownership handling: the caller keeps both ranges inside the
// array and zeroes the source slots left stale with ForgetLineRecordBytes.
void CSyntaxTextBuffer::MoveLineRecordBytes(int to, int from, int count) {
    if (count <= 0 || to == from) return;
    MoveRecords(m_lines.data() + to, m_lines.data() + from, static_cast<size_t>(count));
}

void CSyntaxTextBuffer::ForgetLineRecordBytes(int index, int count) {
    if (count > 0) ForgetRecords(m_lines.data() + index, static_cast<size_t>(count));
}

// Empty text or a missing line changes nothing and keeps the parse states.
void CSyntaxTextBuffer::ExtendLine(int index, std::string_view text) {
    if (!ValidLine(index) || text.empty()) return;
    InvalidateParseStates(index);
    m_lines[static_cast<size_t>(index)].Append(text);
}

void CSyntaxTextBuffer::ShiftLines(int first, int last, int destination) {
    if (!ValidLine(first) || !ValidLine(last) || last < first || destination == first) return;
    const int count = last - first + 1;
    if (destination < 0 || destination + count > LineCount()) return;
    InvalidateParseStates(std::min(first, destination));
    auto begin = m_lines.begin();
    if (destination < first)
        std::move(begin + first, begin + last + 1, begin + destination);
    else
        std::move_backward(begin + first, begin + last + 1, begin + destination + count);
}

// Each line gets empty text; the count is clipped like DropLines.
void CSyntaxTextBuffer::BlankLines(int index, int count) {
    if (!ValidLine(index) || count <= 0) return;
    count = std::min(count, LineCount() - index);
    InvalidateParseStates(index);
    for (int i = index; i < index + count; ++i)
        m_lines[static_cast<size_t>(i)].Assign("");
}

// Recording is a no-op at this level; CSyntaxEditContext overrides it.
void CSyntaxTextBuffer::RecordUndoStep(SUndoRecord) {}

bool CSyntaxTextBuffer::DescribeAction(int, std::string*) const {
    return false;
}

// Besides the lines, the initialised state is cleared.
void CSyntaxTextBuffer::Empty() {
    ReleaseAllLines();
    m_initialised = false;
}

void CSyntaxTextBuffer::MarkModified(bool modified) {
    m_modified = modified;
}

void CSyntaxTextBuffer::CopyRangeWithStyle(TextPosition start, TextPosition end, std::string* text,
                                           LineEndingStyle style) const {
    CopyRange(start, end, text, LineEndingText(style));
}

// False also for a line with neither text nor ending, so the caller can tell an empty final line.
bool CSyntaxTextBuffer::LineTextWithEnding(int index, std::string* text) const {
    text->clear();
    if (!ValidLine(index)) return false;
    const CSyntaxTextLine& line = m_lines[static_cast<size_t>(index)];
    if (line.FullLength() == 0) return false;
    text->assign(line.TextWithEnding());
    return true;
}

// A character of 50 on a 10-character line becomes 10, and -3 becomes 0; a missing line returns
// false and leaves the position untouched.
bool CSyntaxTextBuffer::ClampPosition(TextPosition& position) const {
    if (!ValidLine(position.line)) return false;
    position.character =
        std::clamp(position.character, 0, m_lines[static_cast<size_t>(position.line)].Length());
    return true;
}

// Stored endings are replaced by joiner. Example: from (1,3) to (2,2) over "abcdef" and "xyz" with
// "\n" gives "def\nxy". An empty or reversed range gives empty text.
void CSyntaxTextBuffer::CopyRange(TextPosition start, TextPosition end, std::string* text,
                                  std::string_view joiner) const {
    text->clear();
    if (!ClampPosition(start) || !ClampPosition(end)) return;
    if (end.line < start.line || (end.line == start.line && end.character <= start.character))
        return;
    for (int i = start.line; i <= end.line; ++i) {
        std::string_view line = m_lines[static_cast<size_t>(i)].Text();
        const size_t from = i == start.line ? static_cast<size_t>(start.character) : 0;
        const size_t to = i == end.line ? static_cast<size_t>(end.character) : line.size();
        text->append(line.substr(from, to - from));
        if (i < end.line) text->append(joiner);
    }
}

// Keeps each line's own ending except the last line's, and notes where lone "\r" endings land in
// `text`.
void CSyntaxTextBuffer::CopyRangeAsStored(TextPosition start, TextPosition end, std::string* text,
                                          std::vector<size_t>* loneCarriageReturns) const {
    text->clear();
    if (loneCarriageReturns) loneCarriageReturns->clear();
    if (!ClampPosition(start) || !ClampPosition(end)) return;
    if (end.line < start.line || (end.line == start.line && end.character <= start.character))
        return;
    for (int i = start.line; i <= end.line; ++i) {
        const CSyntaxTextLine& line = m_lines[static_cast<size_t>(i)];
        const size_t from = i == start.line ? static_cast<size_t>(start.character) : 0;
        if (i == end.line) {
            text->append(line.Text().substr(from, static_cast<size_t>(end.character) - from));
            break;
        }
        const bool loneReturn = loneCarriageReturns && line.Ending() == "\r";
        text->append(line.TextWithEnding().substr(from));
        // size() - 1 is the offset of the "\r" just appended.
        if (loneReturn) loneCarriageReturns->push_back(text->size() - 1);
    }
    // Only a "\r" that a "\n" follows could be read back as part of a "\r\n".
    if (loneCarriageReturns) {
        // Example: "a\r" then "\nb" gives "a\r\nb", and offset 1 is kept because a "\n" follows
        // it; a "\r" at the end, or before any other character, is dropped.
        std::erase_if(*loneCarriageReturns, [text](size_t at) {
            return at + 1 >= text->size() || (*text)[at + 1] != '\n';
        });
    }
}

// False when the line is missing or already ends so; parse states are left as they are.
bool CSyntaxTextBuffer::ReplaceLineEnding(int index, std::string_view ending) {
    if (!ValidLine(index)) return false;
    CSyntaxTextLine& line = m_lines[static_cast<size_t>(index)];
    if (line.Ending() == ending) return false;
    line.SetEnding(ending);
    return true;
}

std::string CSyntaxTextBuffer::CutTail(int index, int count) {
    if (!ValidLine(index)) return {};
    InvalidateParseStates(index);
    return m_lines[static_cast<size_t>(index)].CutTail(count);
}

void CSyntaxTextBuffer::InvalidateParseStates(int line) {
    if (line < 0) line = 0;
    if (static_cast<size_t>(line) < m_parseStates.size())
        m_parseStates.resize(static_cast<size_t>(line));
}

}  // namespace vl
