#pragma once
// The line array of a text document and the primitive operations on its lines. Editing, undo and
// views are added by CSyntaxEditContext; loading and saving by CSyntaxEditContextEx.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/EncodingKind.h"
#include "text/SyntaxTextLine.h"
#include "text/TextPosition.h"

namespace vl {

// Memory for the line array. Large requests get huge pages where the system offers them: inserting
// a line in a file of millions of lines moves the array behind it, which then misses far fewer
// address translations. The line text blocks do not ask for them: memory taken by the page at
// reading speed would, on a system short of free huge pages, wait for them to be assembled.
void* AllocateLineMemory(size_t bytes);
void FreeLineMemory(void* memory, size_t bytes);

template <typename T>
struct LineMemoryAllocator {
    using value_type = T;
    LineMemoryAllocator() = default;
    template <typename U>
    LineMemoryAllocator(const LineMemoryAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateLineMemory(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeLineMemory(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LineMemoryAllocator<U>&) const {
        return true;
    }
};

// One undone or redone step.
struct SUndoRecord {
    enum : uint32_t { kInsertion = 0x1, kGroupStart = 0x100 };
    uint32_t flags = 0;
    TextPosition start;
    TextPosition end;
    int action = 0;
    // Revisions of the affected lines before the edit; empty when change marks are off.
    std::vector<uint32_t> revisions;
    std::string text;
    // Buffers with placeholder rows (the sides of a text comparison) keep start and end with a
    // real line in `line`, and here the placeholder rows before it, so that a record outlives
    // the placeholders being rebuilt. Undo writes where the range stands once undone (for an
    // undone deletion, the end of the text put back), and redo reads it.
    int startGhost = 0;
    int endGhost = 0;
    TextPosition undoneStart;
    TextPosition undoneEnd;
    int undoneStartGhost = 0;
    int undoneEndGhost = 0;
    // Rows an insertion made real, or real lines a deletion took.
    int rowCount = 0;
    // Offsets in `text` of "\r" line endings followed by a "\n" that ends the next line: put
    // back, they must stay two endings rather than become one "\r\n".
    std::vector<size_t> loneCarriageReturns;
    // Aligned sides: the line ending that the real line lost by becoming the last real line,
    // which holds none; undo gives it back.
    std::string lostEnding;
    int lostEndingLine = -1;

    bool IsInsertion() const { return flags & kInsertion; }
    bool StartsGroup() const { return flags & kGroupStart; }
};

class CSyntaxTextBuffer {
public:
    CSyntaxTextBuffer() = default;
    CSyntaxTextBuffer(const CSyntaxTextBuffer&) = delete;
    CSyntaxTextBuffer& operator=(const CSyntaxTextBuffer&) = delete;

    // Overridable operations, in this order; derived buffers (the aligned comparison buffer)
    // replace several of them.
    virtual ~CSyntaxTextBuffer();
    virtual void ReleaseAllLines();
    // Inserts count lines holding `text` (its final ending split off) at index; -1 = at the end.
    virtual void StoreLine(std::string_view text, int index = -1, int count = 1);
    virtual void DropLines(int index, int count);
    // Appends to a line that has no ending; an empty text changes nothing.
    virtual void ExtendLine(int index, std::string_view text);
    // Moves the lines first..last so that the first lands at destination. Lines overwritten at
    // the destination are freed; vacated lines outside it are left empty, without storage.
    virtual void ShiftLines(int first, int last, int destination);
    // Makes count lines from index empty lines without ending.
    virtual void BlankLines(int index, int count);
    virtual void RecordUndoStep(SUndoRecord record);
    // The display text of an undo action; there are none.
    virtual bool DescribeAction(int action, std::string* text) const;
    virtual void Empty();
    virtual void MarkModified(bool modified);
    // The range joined by the line ending of `style` instead of the lines' own endings; style 0
    // joins by "\r\n".
    virtual void CopyRangeWithStyle(TextPosition start, TextPosition end, std::string* text,
                                    LineEndingStyle style) const;

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // False when the line has neither text nor ending (or does not exist).
    bool LineTextWithEnding(int index, std::string* text) const;
    // The text from start up to (not including) end, lines joined by `joiner`.
    void CopyRange(TextPosition start, TextPosition end, std::string* text,
                   std::string_view joiner = "\r\n") const;
    // The same range with every line's own ending: exactly the bytes stored. `loneCarriageReturns`
    // (may be null) receives the offsets of "\r" endings that a "\n" follows in the text.
    void CopyRangeAsStored(TextPosition start, TextPosition end, std::string* text,
                           std::vector<size_t>* loneCarriageReturns = nullptr) const;
    // False when the line already has exactly that ending (or does not exist).
    bool ReplaceLineEnding(int index, std::string_view ending);
    // Removes and returns the last count bytes of the line (text and ending).
    std::string CutTail(int index, int count);

    bool IsModified() const { return m_modified; }
    bool IsInitialised() const { return m_initialised; }
    void SetReadOnlyFlag(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnlyFlag() const { return m_readOnly; }
    uint32_t ChangeCounter() const { return m_changeCounter; }
    uint32_t SavedChangeCounter() const { return m_savedChangeCounter; }

protected:
    bool ValidLine(int index) const { return index >= 0 && index < LineCount(); }
    // Clamps the character of a position to its line; false when the line does not exist.
    bool ClampPosition(TextPosition& position) const;
    // Parse states from this line on are stale.
    void InvalidateParseStates(int line);
    // Moves the lines into the array at index, and removes count lines from index; the lines
    // after them move in one block.
    void InsertLineRecords(int index, std::vector<CSyntaxTextLine>& lines);
    void EraseLineRecords(int index, int count);
    // Moves count records from `from` to `to` as bytes (the ranges may overlap). The records
    // left behind still point at what the moved ones now own: the caller overwrites them or
    // forgets them. For passes that move every record at most once (realigning a side).
    void MoveLineRecordBytes(int to, int from, int count);
    // Makes records empty without freeing what they point at: for such left-behind copies only.
    void ForgetLineRecordBytes(int index, int count);
    // Room for `bytes` in the line text blocks.
    char* BlockRegion(size_t bytes);
    void FreeBlocks();

    std::vector<CSyntaxTextLine, LineMemoryAllocator<CSyntaxTextLine>> m_lines;
    // Text of the lines stored at the end, as a file is read, in large blocks rather than one
    // allocation per line. A block lives until all lines are released; lines that grow move out.
    struct Block {
        char* memory;
        size_t size;
    };
    std::vector<Block> m_blocks;
    size_t m_blockUsed = 0;
    size_t m_blockSize = 0;
    uint32_t m_changeCounter = 0;
    uint32_t m_savedChangeCounter = 0;
    bool m_initialised = false;
    bool m_readOnly = false;
    bool m_modified = false;
    // The state each line leaves its parser in; -1 not computed. Shorter than the line array
    // when the tail is not computed.
    std::vector<uint32_t> m_parseStates;
};

}  // namespace vl
