// Undo and redo of CSyntaxEditContext.

#include <algorithm>

#include "text/SyntaxEditContext.h"
#include "text/TextFunctions.h"

namespace vl {

// Records from the clamped position on are the redo steps and are erased first; with 5 records at
// position 3, records 3 and 4 go, and a saved position of 4 becomes -1.
void CSyntaxEditContext::RecordUndoStep(SUndoRecord record) {
    const int kept = std::clamp(m_undoPosition, 0, static_cast<int>(m_undo.size()));
    m_undo.erase(m_undo.begin() + kept, m_undo.end());
    // The saved state was among the dropped redo steps: no undo position reaches it any more.
    if (m_savedUndoPosition > kept) m_savedUndoPosition = -1;

    // Example: limit 1024, with groups starting at 0 and 3. Records 0..2 are erased and a saved
    // position of 10 becomes 7; a saved 2 would go negative, which no position matches. With no
    // second group start, everything is erased and the new record starts a group.
    if (static_cast<int>(m_undo.size()) >= m_undoLimit) {
        // Drop the oldest group: everything before the second group start.
        auto next = std::find_if(m_undo.begin() + 1, m_undo.end(),
                                 [](const SUndoRecord& r) { return r.StartsGroup(); });
        const int removed = static_cast<int>(next - m_undo.begin());
        m_undo.erase(m_undo.begin(), next);
        if (m_savedUndoPosition >= 0) m_savedUndoPosition -= removed;
        if (!m_undo.empty())
            m_undo.front().flags |= SUndoRecord::kGroupStart;
        else
            m_nextStartsGroup = true;
    }

    // Grouping is decided here alone: inside an open group m_nextStartsGroup is false after the
    // first record, so later records join it.
    record.flags &= ~uint32_t{SUndoRecord::kGroupStart};
    if (m_nextStartsGroup) {
        record.flags |= SUndoRecord::kGroupStart;
        m_nextStartsGroup = false;
    }
    m_undo.push_back(std::move(record));
    // After recording, the position is at the end, so no redo remains.
    m_undoPosition = static_cast<int>(m_undo.size());
}

// At position 0 there is nothing to merge with, so the first edit still starts a group.
bool CSyntaxEditContext::OpenUndoGroup(bool merge) {
    if (m_groupOpen) return false;
    m_groupOpen = true;
    // A merged edit continues the group before it.
    m_nextStartsGroup = !(merge && m_undoPosition > 0);
    return true;
}

// Only with a view and a record before the position is the next edit made to start a group;
// otherwise m_nextStartsGroup keeps its value.
void CSyntaxEditContext::CloseUndoGroup(CEditView* view) {
    if (view && m_undoPosition > 0) {
        m_nextStartsGroup = true;
        const SUndoRecord& last = m_undo[static_cast<size_t>(m_undoPosition - 1)];
        view->EditPerformed(last.action, last.text);
    }
    m_groupOpen = false;
}

// Both ends must lie inside existing lines. The range is then copied with "\n" joiners and
// compared with the record text passed through WithLineFeeds.
bool CSyntaxEditContext::InsertionStillPresent(const SUndoRecord& record) const {
    const auto inside = [this](TextPosition position) {
        return ValidLine(position.line) && position.character >= 0 &&
               position.character <= m_lines[static_cast<size_t>(position.line)].Length();
    };
    if (!inside(record.start) || !inside(record.end)) return false;
    // Texts and line breaks must match; the kind of each ending need not. The inserted text kept
    // the endings it came with (a view types the buffer's own), and a later change of the
    // buffer's style rewrites endings without touching the history.
    std::string present;
    CopyRange(record.start, record.end, &present, "\n");
    return present == WithLineFeeds(record.text);
}

// revisions[i] goes to line firstLine + i; lines past the end are skipped, and nothing happens
// when changes are not tracked.
void CSyntaxEditContext::RestoreRevisions(const std::vector<uint32_t>& revisions, int firstLine) {
    if (!m_trackChanges) return;
    for (size_t i = 0; i < revisions.size(); ++i) {
        const int line = firstLine + static_cast<int>(i);
        if (ValidLine(line)) m_lines[static_cast<size_t>(line)].SetRevision(revisions[i]);
    }
}

// m_groupOpen is left as it is.
void CSyntaxEditContext::AbandonHistory() {
    m_undo.clear();
    m_undoPosition = 0;
    // The text matches no recorded state any more, not even the saved one.
    m_savedUndoPosition = -1;
    m_nextStartsGroup = true;
}

// Position 3 with saved 3 is unmodified; a saved -1 leaves every position modified.
void CSyntaxEditContext::FollowSavedPosition() {
    MarkModified(m_undoPosition != m_savedUndoPosition);
}

// Walks back from the clamped position, reversing each record until one that starts a group. An
// insertion is deleted again, reporting its start; a deletion is reinserted with its lone "\r"
// offsets, reporting m_lastChange.
bool CSyntaxEditContext::UndoStep(CEditView* view, TextPosition* position) {
    if (m_readOnly || m_undoPosition <= 0) return false;
    m_undoPosition = std::min(m_undoPosition, static_cast<int>(m_undo.size()));
    bool changed = false;
    while (m_undoPosition > 0) {
        const SUndoRecord record = m_undo[static_cast<size_t>(m_undoPosition - 1)];
        bool done;
        if (record.IsInsertion()) {
            done = InsertionStillPresent(record) &&
                   DeleteRange(view, record.start, record.end, 0, false);
            if (done && position) *position = record.start;
        } else {
            // A deletion can only be reinserted at an existing line, within its length.
            done = ValidLine(record.start.line) &&
                   record.start.character <=
                       m_lines[static_cast<size_t>(record.start.line)].Length() &&
                   InsertSplitText(view, record.start, record.text, record.loneCarriageReturns,
                                   nullptr, 0, false);
            if (done && position) *position = m_lastChange;
        }
        if (!done) {
            AbandonHistory();
            // What earlier records of the group undid stays undone.
            if (changed) MarkModified(true);
            return false;
        }
        changed = true;
        // The position drops before the group test, so the record that starts the group is the
        // last one undone.
        --m_undoPosition;
        RestoreRevisions(record.revisions, record.start.line);
        if (record.StartsGroup()) break;
    }
    FollowSavedPosition();
    return true;
}

// Replays forward from the position until the next group start or the end, without checking the
// edits' results; the last record sets *position (the end of an insertion or the start of a
// deletion).
bool CSyntaxEditContext::RedoStep(CEditView* view, TextPosition* position) {
    if (m_readOnly || !HasRedoStep()) return false;
    const int count = static_cast<int>(m_undo.size());
    do {
        const SUndoRecord& record = m_undo[static_cast<size_t>(m_undoPosition)];
        TextPosition end;
        if (record.IsInsertion()) {
            InsertTextAt(view, record.start, record.text, &end, 0, false);
            if (position) *position = end;
        } else {
            DeleteRange(view, record.start, record.end, 0, false);
            if (position) *position = record.start;
        }
        ++m_undoPosition;
    } while (m_undoPosition < count && !m_undo[static_cast<size_t>(m_undoPosition)].StartsGroup());
    FollowSavedPosition();
    return true;
}

// Example: position 3 of 10 leaves 7 redo records, more than 3, so the history is cut to 6. At
// position 0 every record is dropped, and a position past the end is only clamped.
void CSyntaxEditContext::TrimRedo() {
    const int count = static_cast<int>(m_undo.size());
    if (m_undoPosition > count) {
        m_undoPosition = count;
        return;
    }
    if (count > 0 && m_undoPosition < count && count - m_undoPosition > m_undoPosition)
        m_undo.resize(static_cast<size_t>(2 * m_undoPosition));
}

// Record 0 counts as a group start even without the flag. Position 5 with a start at 2 gives {2,
// action of record 2}; position 0 gives {-1, 0}.
UndoGroupInfo CSyntaxEditContext::UndoGroupAction(int position) const {
    if (position < 0) position = m_undoPosition;
    position = std::min(position, static_cast<int>(m_undo.size()));
    for (int i = position - 1; i >= 0; --i) {
        if (m_undo[static_cast<size_t>(i)].StartsGroup() || i == 0)
            return {i, m_undo[static_cast<size_t>(i)].action};
    }
    return {};
}

// The action is that of the record at the position itself, and index 0 means no later group start.
// Records 3 and 4 in one group with 5 starting the next give {5, action of 3}.
UndoGroupInfo CSyntaxEditContext::RedoGroupAction(int position) const {
    if (position < 0) position = m_undoPosition;
    const int count = static_cast<int>(m_undo.size());
    if (position >= count) return {};
    UndoGroupInfo info{0, m_undo[static_cast<size_t>(position)].action};
    for (int i = position + 1; i < count; ++i) {
        if (m_undo[static_cast<size_t>(i)].StartsGroup()) {
            info.index = i;
            break;
        }
    }
    return info;
}

}  // namespace vl
