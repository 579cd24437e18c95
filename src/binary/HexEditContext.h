#pragma once
// One binary file held for viewing and editing without loading it. The file stays open and
// untouched; the current contents are a list of spans, each taking its bytes from the file or
// from a change record. Every edit is a change record and the spans are rebuilt from the file and
// the records, so undo only drops the last record and rebuilds. Saving writes the contents in
// place when only bytes inside the file were overwritten, otherwise through a "~HE" temporary
// file beside the target, optionally keeping the old file as ".bak".
//
//     CHexEditContext context;
//     if (!context.Load(path)) show(context.LastMessage());
//     context.ApplyChange(kHexOverwrite, 16, 1, &byte, /*mergeHint=*/0, view);
//     context.UndoChange(view, 0);
//     if (!context.SaveTo(path)) show(context.LastMessage());
//
// Sizes and offsets are 64-bit. File bytes are read with pread, so a file that another program
// shortens while it is open reads short instead of faulting.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "binary/HexHints.h"
#include "platform/FileDescriptor.h"

namespace vl {

// Kinds of change record, by the codes the views and hints use.
enum HexChangeKind : uint32_t {
    kHexInsert = 'I',          // count bytes inserted at address
    kHexOverwrite = 'R',       // count bytes replaced from address; may extend the contents
    kHexOverwriteBack = '<',   // as overwrite; merging grows it towards lower addresses
    kHexDelete = 'D',          // count bytes removed from address
    kHexDeleteBack = 'B',      // as delete; merging grows it towards lower addresses
};

struct CHexChange {
    uint32_t kind = kHexInsert;
    int64_t count = 0;
    int64_t address = 0;        // in the contents as they were when the change was made
    std::vector<uint8_t> data;  // the new bytes of inserts and overwrites
};

// A piece of the contents: bytes of the file, or bytes of a change record.
struct CHexSpan {
    char source = 'f';   // 'f' file, 'm' memory
    int64_t length = 0;
    int64_t origin = 0;  // 'f': offset in the file; 'm': offset in the record's data
    size_t record = 0;   // 'm': index of the change record holding the bytes
};

class CHexEditContext {
public:
    CHexEditContext();
    virtual ~CHexEditContext();
    CHexEditContext(const CHexEditContext&) = delete;
    CHexEditContext& operator=(const CHexEditContext&) = delete;

    // Writes the contents to `path` and makes it the context's file; false with LastMessage()
    // saying what failed, the target and the change records untouched.
    virtual bool SaveTo(const std::string& path);
    virtual void SetChanged(bool changed) { m_changed = changed; }
    virtual void BroadcastHint(CHexEditView* sender, int code, const CHexHintObject& hint);
    // Closes the file and forgets every change: length 0, not read-only, not changed.
    virtual void CloseData();
    // `mergeHint` is the number of half-bytes or keystrokes typed since the view last started a
    // record: the second digit of a byte (odd) always merges, and further keystrokes merge until
    // a record holds 4 bytes.
    virtual void ApplyChange(uint32_t kind, int64_t address, int64_t count, const uint8_t* data,
                             int mergeHint, CHexEditView* view);
    // Undoes the last change record; false when there is none.
    virtual bool UndoChange(CHexEditView* view, int64_t value);
    // Opens the file for reading and writing, else for reading only (read-only, with a message);
    // false with the reason in LastMessage().
    virtual bool OpenFile(const std::string& path);
    virtual bool IsChanged() const { return m_changed; }
    // Adds a record (copying the data of inserts and overwrites); the index of the new record.
    virtual int64_t AppendChange(uint32_t kind, int64_t address, int64_t count,
                                 const uint8_t* data);
    virtual void DropLastChange();

    // Opening as the documents do: CloseData, OpenFile, and the whole file as the contents.
    bool Load(const std::string& path);

    // Copies up to `count` bytes of the contents from `offset` on; the number delivered, fewer at
    // the end or when the file cannot deliver its bytes any more.
    int64_t ReadBytes(uint8_t* destination, int64_t count, int64_t offset) const;
    // The same, reading file bytes through `fd` (a descriptor of the same file that a reader on
    // another thread holds).
    int64_t ReadBytesFrom(int fd, uint8_t* destination, int64_t count, int64_t offset) const;

    void RebuildSpans();
    // Only overwrites inside the file were made, so writing the changed bytes in place suffices.
    bool CanWriteInPlace() const;
    // Writes the contents [start, end) to a new file at `path`, or to its end when appending;
    // false with LastMessage() saying why, and a partial file removed.
    bool WriteRange(const std::string& path, int64_t start, int64_t end, bool append);

    int64_t GetLength() const { return m_length; }
    int RegisterView(CHexEditView* view);
    void UnregisterView(CHexEditView* view);

    const std::string& GetPath() const { return m_path; }
    bool IsFileOpen() const { return static_cast<bool>(m_file); }
    int GetFileDescriptor() const { return m_file.get(); }
    int64_t GetFileLength() const { return m_fileLength; }
    // Counts every opening and closing of the file, so that a reader keeping a descriptor of its
    // own sees when it names another file.
    uint64_t GetFileGeneration() const { return m_fileGeneration; }

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Whether a save keeps the previous file as path + ".bak" (the "Backup" setting).
    void SetBackup(bool backup) { m_backup = backup; }
    CHexEditView* LastView() const { return m_lastView; }
    const std::vector<CHexChange>& Changes() const { return m_changes; }
    const std::vector<CHexSpan>& Spans() const { return m_spans; }
    // What the last OpenFile, WriteRange or SaveTo had to say; empty when nothing.
    const std::string& LastMessage() const { return m_message; }
    // Whether changes join the comparison's common undo order.
    bool commonUndo = true;

protected:
    // Held while the records and spans change, so that a reader on another thread never walks a
    // list being rebuilt. None here; a side of a comparison takes the comparison's lock.
    virtual std::unique_lock<std::mutex> LockForChange() { return {}; }
    void SetMessage(std::string message) { m_message = std::move(message); }

private:
    struct OpenedFile {
        UniqueFd fd;
        bool writable = false;
        int64_t length = 0;
    };
    static constexpr int64_t kNothingCommitted = -2;

    bool OpenInto(const std::string& path, OpenedFile& opened);
    void Adopt(const std::string& path, OpenedFile&& opened);
    int64_t ReadThrough(int fd, uint8_t* destination, int64_t count, int64_t offset) const;
    void MergeChange(uint32_t kind, int64_t address, int64_t count, const uint8_t* data);
    size_t SplitAt(int64_t position);
    void RemoveRange(int64_t address, int64_t count);
    void InsertRecord(int64_t address, size_t record);
    int64_t SpanTotal() const;

    bool WriteInPlace();
    int WriteRangeTo(int fd, int64_t start, int64_t end) const;
    bool SaveThroughTemporary(const std::string& path);
    void CommitSaved();

    bool m_changed = false;
    UniqueFd m_file;
    std::string m_path;
    bool m_writable = false;  // the file is open for writing
    int64_t m_fileLength = 0;
    uint64_t m_fileGeneration = 0;
    bool m_readOnly = false;
    bool m_backup = false;
    int64_t m_length = 0;
    CHexEditView* m_lastView = nullptr;
    std::vector<CHexChange> m_changes;
    std::vector<CHexSpan> m_spans;
    std::vector<CHexEditView*> m_views;
    std::string m_message;
    int64_t m_committedLast = kNothingCommitted;  // index of the last record a save committed
};

}  // namespace vl
