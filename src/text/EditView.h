#pragma once
// What a text buffer expects of a view attached to it. The buffer never owns its views; a view
// subscribes when it is shown and unsubscribes before it goes away.

#include <cstdint>
#include <string>

namespace vl {

class CUpdateContext;

// Update flags of ViewChanged.
enum UpdateFlags : uint32_t {
    kUpdateText = 0x1,          // text of lines changed
    kUpdateLineCount = 0x2,     // lines were added or removed after the given line
    kUpdateSingleLine = 0x100,  // only the given line is concerned
    kUpdateMarks = 0x200,       // only line flags or change marks changed
    kUpdateAll = 0x1000,        // the whole buffer was replaced
};

class CEditView {
public:
    virtual ~CEditView() = default;
    // Every change of the buffer. `source` is the view that made it (may be null); `context` says
    // where text moved (may be null); `line` is the first line concerned, -1 for all.
    virtual void ViewChanged(CEditView* source, const CUpdateContext* context, uint32_t flags,
                             int line) = 0;
    // A different syntax parser was attached: colours must be computed again.
    virtual void ParserChanged() {}
    // An undo group was closed; `action` and `text` are those of its last record.
    virtual void EditPerformed(int /*action*/, const std::string& /*text*/) {}
};

}  // namespace vl
