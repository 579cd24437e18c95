#pragma once
// One difference between two texts, and the interface that receives differences from the line
// difference engine.

#include <cstdint>

namespace vl {

// Kinds of a difference section, with their numbers.
enum class TextDiffKind : int32_t {
    None = 0,     // a zeroed section: none was found at the place asked for
    Changed = 2,  // the lines really differ
    Trivial = 4,  // only blank lines or lines matching the ignore pattern differ
};

// Lines are 0-based indexes of real lines; rows count the ghost rows of the aligned panes too.
// A side without lines in the section has last = first - 1. The engine fills the line fields and
// the kind; the aligned model fills the rows and ghost starts.
struct CTextDiffSection {
    int32_t firstLeftLine = 0;
    int32_t firstRightLine = 0;
    int32_t lastLeftLine = 0;
    int32_t lastRightLine = 0;
    int32_t firstLeftRow = 0;
    int32_t firstRightRow = 0;
    int32_t lastLeftRow = 0;
    int32_t lastRightRow = 0;
    int32_t leftGhostStart = 0;   // first ghost row in the left pane, -1 when none
    int32_t rightGhostStart = 0;  // same for the right pane
    TextDiffKind kind = TextDiffKind::None;

    bool operator==(const CTextDiffSection&) const = default;
};

// Accepts the differences of one engine run, in ascending line order.
class CTextDiffReceiver {
public:
    virtual ~CTextDiffReceiver() = default;
    virtual void AddSection(const CTextDiffSection& section) = 0;
    // Called once at the end of a run: whether each input ended without a line feed.
    virtual void SetEndsWithoutLineFeed(bool left, bool right) {
        (void)left;
        (void)right;
    }
};

}  // namespace vl
