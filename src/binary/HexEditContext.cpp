/*
 * Holds an edited byte buffer as the opened file plus an ordered list of change records, and
 * rebuilds from them a list of spans saying where each byte of the current contents comes from.
 * Each edit appends or merges a record under the lock that LockForChange returns, rebuilds the
 * spans, marks the contents changed and sends a hint to every registered view; undo drops the last
 * record and rebuilds the same way. Reads walk the spans, copying record bytes from memory and
 * reading file bytes at their origin, so the same spans serve the editing descriptor and any
 * duplicate of it.
 */
#include "binary/HexEditContext.h"

#include <algorithm>
#include <cstring>

namespace vl {
namespace {

// The records a context makes room for at once; typing fills them quickly.
constexpr size_t kInitialRecords = 128;
// Typed keystrokes merge until a record holds this many bytes.
constexpr int64_t kMergedBytes = 4;

// Only these kinds hold bytes; deletes keep just an address and a count.
bool CarriesData(uint32_t kind) {
    return kind == kHexInsert || kind == kHexOverwrite || kind == kHexOverwriteBack;
}

bool IsDelete(uint32_t kind) { return kind == kHexDelete || kind == kHexDeleteBack; }

// The hint the views get after undoing a record: the opposite of what the record did.
uint32_t UndoneKind(uint32_t kind) {
    // The same letters ApplyChange sends: undoing an insert is reported as a delete, undoing a
    // delete as an insert, and anything else as a rewrite in place.
    if (kind == kHexInsert) return 'D';
    if (IsDelete(kind)) return 'I';
    return 'R';
}

}  // namespace

CHexEditContext::CHexEditContext() { m_changes.reserve(kInitialRecords); }

CHexEditContext::~CHexEditContext() {
    m_file.reset();
}

void CHexEditContext::BroadcastHint(CHexEditView* sender, int code, const CHexHintObject& hint) {
    // A copy: a view may unregister itself (or another) while it handles the hint.
    const std::vector<CHexEditView*> views = m_views;
    for (CHexEditView* view : views)
        view->OnHexUpdate(sender, code, hint);
}

void CHexEditContext::CloseData() {
    {
        // Descriptor, records, spans and length change together under the lock, so a reader
        // holding it sees either the old contents or none.
        const auto lock = LockForChange();
        m_file.reset();
        // Bumped so that a comparison holding a duplicate of the old descriptor notices on its
        // next refresh.
        ++m_fileGeneration;
        m_path.clear();
        m_writable = false;
        m_fileLength = 0;
        m_changes.clear();
        m_spans.clear();
        m_length = 0;
    }
    m_readOnly = false;
    m_lastView = nullptr;
    SetChanged(false);
}

bool CHexEditContext::Load(const std::string& path) {
    // Closing first means a failed open leaves an empty context rather than the previous file.
    CloseData();
    if (!OpenFile(path)) return false;
    m_lastView = nullptr;
    return true;
}

int64_t CHexEditContext::AppendChange(uint32_t kind, int64_t address, int64_t count,
                                      const uint8_t* data) {
    CHexChange change;
    change.kind = kind;
    change.count = count;
    change.address = address;
    // Without bytes given, the new bytes are zeros rather than whatever lies at a null address.
    if (CarriesData(kind) && count > 0) {
        if (data)
            change.data.assign(data, data + count);
        else
            change.data.assign(static_cast<size_t>(count), 0);
    }
    m_changes.push_back(std::move(change));
    // The index of the new record, passed on in the hint that ApplyChange broadcasts.
    return static_cast<int64_t>(m_changes.size()) - 1;
}

void CHexEditContext::DropLastChange() {
    if (!m_changes.empty()) m_changes.pop_back();
}

// Extends the last record instead of adding one; the caller has already checked that the kinds
// match. A forward delete grows the count at the same address, while a backward delete moves the
// address back: a record at 10 with count 1 merged with a delete-back at 9 of count 1 becomes
// address 9, count 2.
void CHexEditContext::MergeChange(uint32_t kind, int64_t address, int64_t count,
                                  const uint8_t* data) {
    CHexChange& last = m_changes.back();
    switch (kind) {
        case kHexDelete:
            last.count += count;
            break;
        case kHexDeleteBack:
            last.address = address;
            last.count += count;
            break;
        case kHexOverwriteBack:
            // Backspacing over bytes prepends them, so the data stays in address order.
            last.data.insert(last.data.begin(), data, data + count);
            last.address = address;
            last.count += count;
            break;
        default:
            // Typing straight on: after a record at 5 with count 3, a byte at 8 is appended and
            // the count becomes 4.
            if (address == last.address + last.count) {
                last.data.insert(last.data.end(), data, data + count);
                last.count += count;
            } else {
                // The second digit of a byte typed in two halves completes the record's last byte.
                last.data.resize(static_cast<size_t>(last.count - 1));
                last.data.insert(last.data.end(), data, data + count);
                last.count += count - 1;
            }
            break;
    }
}

void CHexEditContext::ApplyChange(uint32_t kind, int64_t address, int64_t count,
                                  const uint8_t* data, int mergeHint, CHexEditView* view) {
    // A negative count acts as zero; a data-carrying record given no bytes is filled from this
    // zero buffer, which outlives the copy made into the record.
    count = std::max<int64_t>(count, 0);
    const std::vector<uint8_t> zeros(data || !CarriesData(kind) ? 0 : static_cast<size_t>(count));
    if (!data) data = zeros.data();
    int64_t index = -1;
    {
        const auto lock = LockForChange();
        // Only a keystroke of the kind the last record holds continues it: merging an insert
        // into a delete record would change bytes nobody typed.
        const bool merge = !m_changes.empty() && m_changes.back().kind == kind &&
                           m_changes.back().count > 0 &&
                           ((mergeHint % 2 == 1 && count == 1) ||
                            (mergeHint > 0 && m_changes.back().count + count <= kMergedBytes));
        // Merges when the hint is odd and one byte is typed, or the hint is positive and the
        // record stays within kMergedBytes: a 3-byte record takes one more byte with hint 2,
        // giving 4, but not a fifth.
        if (merge)
            MergeChange(kind, address, count, data);
        else
            index = AppendChange(kind, address, count, data);
        m_lastView = view;
        // Rebuilt inside the lock so that a reader never sees records and spans out of step.
        RebuildSpans();
    }
    SetChanged(true);
    // An empty insert changes no byte; the views get a one-byte rewrite hint at the address
    // instead. After a merge the index stays -1.
    if (kind == kHexInsert && count == 0)
        BroadcastHint(view, 0, CHexHint('R', 1, address, view, index, 0));
    else
        BroadcastHint(view, 0, CHexHint(IsDelete(kind) ? 'D' : kind == kHexInsert ? 'I' : 'R',
                                        count, address, view, index, 0));
}

bool CHexEditContext::UndoChange(CHexEditView* view, int64_t value) {
    if (m_changes.empty()) return false;
    // Views hear of the undo before anything changes; the records are checked again afterwards
    // because handling the hint runs view code.
    BroadcastHint(view, 0, CUndoHint(view, value));
    if (m_changes.empty()) return false;
    const CHexChange& last = m_changes.back();
    // Built before the record goes, since it describes that record.
    const CHexHint hint(UndoneKind(last.kind), last.count, last.address, view, value, 1);
    bool none = false;
    {
        const auto lock = LockForChange();
        DropLastChange();
        none = m_changes.empty();
        RebuildSpans();
    }
    // With no records left the spans are the file alone again, so the changed flag clears.
    if (none) SetChanged(false);
    BroadcastHint(view, 0, hint);
    return true;
}

// Returns the view's index; duplicates are not checked, and UnregisterView removes every copy.
int CHexEditContext::RegisterView(CHexEditView* view) {
    m_views.push_back(view);
    return static_cast<int>(m_views.size()) - 1;
}

void CHexEditContext::UnregisterView(CHexEditView* view) {
    std::erase(m_views, view);
    if (m_lastView == view) m_lastView = nullptr;
}

int64_t CHexEditContext::SpanTotal() const {
    int64_t total = 0;
    for (const CHexSpan& span : m_spans)
        total += span.length;
    return total;
}

// Returns the index of the span that starts at position, splitting the span holding it when
// needed; a position at or past the total gives the span count. With spans of 10 and 5 and
// position 12, the second becomes 2 and 3 (origin moved by 2) and 2 is returned.
size_t CHexEditContext::SplitAt(int64_t position) {
    int64_t start = 0;
    for (size_t i = 0; i < m_spans.size(); ++i) {
        if (position == start) return i;
        CHexSpan& span = m_spans[i];
        if (position < start + span.length) {
            CHexSpan tail = span;
            const int64_t head = position - start;
            span.length = head;
            tail.length -= head;
            tail.origin += head;
            m_spans.insert(m_spans.begin() + static_cast<ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        start += span.length;
    }
    return m_spans.size();
}

void CHexEditContext::RemoveRange(int64_t address, int64_t count) {
    const int64_t total = SpanTotal();
    // The range is clipped to the contents; a negative count removes nothing.
    const int64_t end = std::min(total, address + std::max<int64_t>(count, 0));
    if (address >= end) return;
    const size_t first = SplitAt(address);
    // Splitting at the end after the start keeps the first index valid, because the second split
    // only inserts at or after it.
    const size_t last = SplitAt(end);
    m_spans.erase(m_spans.begin() + static_cast<ptrdiff_t>(first),
                  m_spans.begin() + static_cast<ptrdiff_t>(last));
}

void CHexEditContext::InsertRecord(int64_t address, size_t record) {
    const CHexChange& change = m_changes[record];
    if (change.count <= 0) return;
    // A record cannot leave a hole: one that starts past the end continues the contents.
    const size_t at = SplitAt(std::min(address, SpanTotal()));
    m_spans.insert(m_spans.begin() + static_cast<ptrdiff_t>(at),
                   CHexSpan{'m', change.count, 0, record});
}

// Replays every record from nothing: inserts add a span, deletes remove the range, and overwrites
// remove the range and then insert their bytes there. A 10-byte file overwritten with 4 bytes at 8
// loses [8,10) and gains 4, so it grows to 12.
void CHexEditContext::RebuildSpans() {
    m_spans.clear();
    // The file as it was opened: if another program shortens it, its bytes read short instead of
    // shifting every change.
    if (m_file && m_fileLength > 0) m_spans.push_back(CHexSpan{'f', m_fileLength, 0, 0});
    for (size_t i = 0; i < m_changes.size(); ++i) {
        const CHexChange& change = m_changes[i];
        // A negative address counts as 0.
        const int64_t address = std::max<int64_t>(change.address, 0);
        if (change.kind == kHexInsert) {
            InsertRecord(address, i);
        } else if (IsDelete(change.kind)) {
            RemoveRange(address, change.count);
        } else {
            RemoveRange(address, change.count);
            InsertRecord(address, i);
        }
    }
    // Counted from the spans, so that undoing an overwrite that extended the contents shortens
    // them again.
    m_length = SpanTotal();
}

int64_t CHexEditContext::ReadBytes(uint8_t* destination, int64_t count, int64_t offset) const {
    return ReadThrough(m_file.get(), destination, count, offset);
}

int64_t CHexEditContext::ReadBytesFrom(int fd, uint8_t* destination, int64_t count,
                                       int64_t offset) const {
    return ReadThrough(fd, destination, count, offset);
}

int64_t CHexEditContext::ReadThrough(int fd, uint8_t* destination, int64_t count,
                                     int64_t offset) const {
    // A non-positive count or a negative offset reads nothing.
    if (count <= 0 || offset < 0) return 0;
    int64_t delivered = 0;
    int64_t start = 0;
    for (const CHexSpan& span : m_spans) {
        const int64_t end = start + span.length;
        // Spans wholly before the offset are skipped; the offset advances with each delivery, so
        // later spans are read from their start.
        if (offset < end) {
            const int64_t within = offset - start;
            const int64_t take = std::min(count - delivered, span.length - within);
            uint8_t* out = destination + delivered;
            int64_t got = take;
            // Record bytes come from memory; file bytes are read from fd at the span's origin plus
            // the distance into it.
            if (span.source == 'm')
                std::memcpy(out, m_changes[span.record].data.data() + span.origin + within,
                            static_cast<size_t>(take));
            else
                got = static_cast<int64_t>(PreadAll(fd, reinterpret_cast<char*>(out),
                                                    static_cast<size_t>(take),
                                                    static_cast<off_t>(span.origin + within))
                                               .size);
            delivered += got;
            offset += got;
            // A file shortened behind our back ends the bytes there.
            if (got < take || delivered == count) return delivered;
        }
        start = end;
    }
    return delivered;
}

// True only when the file is open and writable, the length is unchanged, and every file span sits
// at its own origin, so no file byte has moved.
bool CHexEditContext::CanWriteInPlace() const {
    if (!m_file || !m_writable || m_length != m_fileLength) return false;
    int64_t position = 0;
    for (const CHexSpan& span : m_spans) {
        if (span.source == 'f' && span.origin != position) return false;
        position += span.length;
    }
    return true;
}

}  // namespace vl
