#pragma once
// The editable line buffer: inserting and deleting text, undo and redo in groups, line marks and
// change marks, parse states for syntax colouring, and the views that watch it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/SyntaxParser.h"
#include "text/DeleteContext.h"
#include "text/EditView.h"
#include "text/InsertContext.h"
#include "text/SyntaxTextBuffer.h"

namespace vl {

// What LoadText found. The numbers are the ones the load result is reported with.
enum class LoadTextResult : int32_t {
    Failed = 0,  // the file did not open; the buffer holds one empty line
    Loaded = 1,
    MixedEndings = 2,  // loaded; the file mixes kinds of line ending
    Binary = 3,        // the file holds a NUL character; the buffer holds one empty line
};

// The buffer holds the file's text: Loaded or MixedEndings.
inline bool LoadedAsText(LoadTextResult result) {
    return result == LoadTextResult::Loaded || result == LoadTextResult::MixedEndings;
}

// The record that starts an undo or redo group, and the action it was made with.
struct UndoGroupInfo {
    int index = -1;
    int action = 0;
};

class CSyntaxEditContext : public CSyntaxTextBuffer {
public:
    using CInsertContext = vl::CInsertContext;
    using CDeleteContext = vl::CDeleteContext;

    static constexpr int kUndoLimit = 1024;

    // `trackChanges` is the editor setting "TrackChanges": keep per-line change marks.
    explicit CSyntaxEditContext(bool trackChanges = true);
    ~CSyntaxEditContext() override;

    // Appends the record after the current undo position, dropping the redo records and, at the
    // limit, the oldest group; starts a group when one is due.
    void RecordUndoStep(SUndoRecord record) override;
    void Empty() override;
    // Rewrites the ending of every line that has one in the buffer's style; true when any
    // changed. Not recorded for undo; views are not told.
    virtual bool ApplyLineEndingStyle();
    // Inserts text at `at`. With a view the views are told; with addUndo the step is recorded.
    // `end` (may be null) receives where the inserted text ends.
    virtual bool InsertTextAt(CEditView* view, TextPosition at, std::string_view text,
                              TextPosition* end, int action, bool addUndo);
    // Deletes from start up to (not including) end.
    virtual bool DeleteRange(CEditView* view, TextPosition start, TextPosition end, int action,
                             bool addUndo);
    // Undoes one group; false when there is nothing to undo or the text no longer matches the
    // history, which is then dropped.
    virtual bool UndoStep(CEditView* view, TextPosition* position);
    virtual bool RedoStep(CEditView* view, TextPosition* position);
    // Opens a group; with merge the edits join the group before them. False when a group is
    // already open (nothing changes then).
    virtual bool OpenUndoGroup(bool merge);
    virtual void CloseUndoGroup(CEditView* view);
    // Drops redo records until there are no more of them than undo records.
    virtual void TrimRedo();
    virtual void NotifyViews(CEditView* source, const CUpdateContext* context, uint32_t flags,
                             int line);
    // The state after the line, computed by the attached parser from the state before it.
    virtual uint32_t ParseLineState(uint32_t state, int index, SyntaxBlocks* blocks) const;
    virtual uint32_t ParseLineColours(uint32_t state, int index, SyntaxBlocks* blocks) const;
    virtual const CSyntaxTextLine* LineRecord(int index) const;
    virtual void AttachParser(const CSyntaxParser* parser);
    // Reading and writing files; see CSyntaxEditContextEx. Here: no file support.
    [[nodiscard]] virtual LoadTextResult LoadText(const std::string& path, bool* lost,
                                                  LineEndingStyle style, int codePage,
                                                  std::string* error);
    [[nodiscard]] virtual bool SaveText(const std::string& path, bool direct, std::string* error,
                                        LineEndingStyle style, bool clearModified);
    virtual void OnLoaded();

    // Sets or clears a single-bit flag mask on a line; returns the new flags, or -1. Index -1
    // means the first line that has the mask. Exclusive setting first clears it everywhere.
    int MarkLine(int index, uint32_t mask, bool set, bool exclusive, bool update);
    int FirstMarkedLine(uint32_t mask) const;
    int FirstLineWithMark(uint32_t mask) const;
    int NextBookmarkLine(int line) const;
    int PreviousBookmarkLine(int line) const;
    // Whether the byte continues a multi-byte character of the default code page.
    bool IsTrailByte(TextPosition position) const;

    uint32_t ParseStateOf(int index);
    void StoreParseState(int index, uint32_t value);
    const CSyntaxParser* Parser() const { return m_parser; }
    void AttachParserByIndex(int index);

    // A new document: one empty line in the given style.
    void StartEmpty(LineEndingStyle style);
    void Subscribe(CEditView* view);
    void Unsubscribe(CEditView* view);

    bool HasUndoStep() const { return m_undoPosition > 0; }
    bool HasRedoStep() const { return m_undoPosition < static_cast<int>(m_undo.size()); }
    // Position -1 = the current undo position.
    UndoGroupInfo UndoGroupAction(int position = -1) const;
    // The action of the record at the position and the next group start after it (0: none).
    UndoGroupInfo RedoGroupAction(int position = -1) const;
    int UndoPosition() const { return m_undoPosition; }
    int SavedUndoPosition() const { return m_savedUndoPosition; }
    const std::vector<SUndoRecord>& UndoRecords() const { return m_undo; }

    TextPosition LastEditPosition() const { return m_lastChange; }
    void SetLastEditPosition(TextPosition position) { m_lastChange = position; }
    LineEndingStyle GetLineEndingStyle() const { return m_style; }
    void SetLineEndingStyle(LineEndingStyle style) {
        m_style = style == LineEndingStyle::Unspecified ? LineEndingStyle::Crlf : style;
    }
    std::string GetLineEndingText() const;
    int TabWidth() const { return m_tabSize; }
    void SetTabWidth(int width) { m_tabSize = width > 0 ? width : 4; }
    bool TracksChanges() const { return m_trackChanges; }
    // The buffer differs from its file in a way the undo history does not hold (its encoding,
    // its line endings): modified, and no undo position counts as saved any more.
    void MarkChangedOutsideHistory();

protected:
    // The editing state of a buffer that was just filled (new or loaded).
    void ResetEditingState();
    // The modified flag follows the distance to the saved undo position.
    void FollowSavedPosition();
    // Whether the recorded insertion still stands where it was made.
    bool InsertionStillPresent(const SUndoRecord& record) const;
    // Gives the lines from firstLine on the revisions recorded with an edit.
    void RestoreRevisions(const std::vector<uint32_t>& revisions, int firstLine);
    // The undo history no longer matches the text.
    void AbandonHistory();
    // InsertTextAt, with the offsets of the "\r" line endings in `text` that a "\n" follows
    // without joining them (text taken from lines that ended so).
    // Records an edit, as a group of its own unless one is open.
    void AddUndoRecord(CEditView* view, SUndoRecord record);
    bool InsertSplitText(CEditView* view, TextPosition at, std::string_view text,
                         const std::vector<size_t>& loneCarriageReturns, TextPosition* end,
                         int action, bool addUndo);
    // Remembers the buffer as saved: modified off, the undo position noted as the saved one.
    void MarkSaved();
    // The line, which must exist, carries a bookmark.
    bool HasBookmark(int index) const;

    LineEndingStyle m_style = LineEndingStyle::Crlf;
    int m_undoLimit = kUndoLimit;
    int m_tabSize = 4;
    std::vector<SUndoRecord> m_undo;
    int m_undoPosition = 0;
    int m_savedUndoPosition = 0;
    bool m_groupOpen = false;
    bool m_nextStartsGroup = true;
    TextPosition m_lastChange{-1, -1};
    std::vector<CEditView*> m_views;
    bool m_trackChanges;
    const CSyntaxParser* m_parser = nullptr;
};

// The parser attached to a buffer loaded from `path`: the language of its extension, plain text
// when none matches.
const CSyntaxParser* ParserForPath(const std::string& path);
// The parser of a language by its index; the plain parser for any index not known.
const CSyntaxParser* ParserByIndex(int index);

}  // namespace vl
