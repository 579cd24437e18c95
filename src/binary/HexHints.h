#pragma once
// What a byte buffer tells the views attached to it, and what it expects of such a view. The
// buffer never owns its views; a view registers when it is shown and unregisters before it goes.

#include <cstdint>

namespace vl {

class CHexEditView;

// The base of every hint; a view tells them apart by their class.
class CHexHintObject {
public:
    virtual ~CHexHintObject() = default;
};

// After a change or an undo: what the views should redraw.
class CHexHint : public CHexHintObject {
public:
    CHexHint(uint32_t kind, int64_t count, int64_t address, CHexEditView* source, int64_t value,
             int undo)
        : kind(kind), count(count), address(address), source(source), value(value), undo(undo) {}

    uint32_t kind;  // 'I', 'D' or 'R' as the views should see it
    int64_t count;
    int64_t address;
    CHexEditView* source;
    // After a change: the index of the new change record, -1 when the change was merged into the
    // previous one. After an undo: the value given to UndoChange.
    int64_t value;
    int undo;  // 0 after a change, 1 after an undo
};

// Before an undo is carried out.
class CUndoHint : public CHexHintObject {
public:
    CUndoHint(CHexEditView* source, int64_t value) : source(source), value(value) {}

    CHexEditView* source;
    int64_t value;
};

// After a save has committed every change: views drop what they keep per change record.
class CRemoveHint : public CHexHintObject {
public:
    explicit CRemoveHint(int64_t lastIndex) : lastIndex(lastIndex) {}

    int64_t lastIndex;  // index of the last change record that was committed
};

// The comparison of the sides has something new to show.
class CBGSearchHint : public CHexHintObject {};

class CHexEditView {
public:
    virtual ~CHexEditView() = default;
    // Every hint of the buffer; `sender` is the view that caused it (may be null).
    virtual void OnHexUpdate(CHexEditView* sender, int code, const CHexHintObject& hint) = 0;
};

}  // namespace vl
