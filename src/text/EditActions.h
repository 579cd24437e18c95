#pragma once
// The action codes a view records with each edit. The buffer keeps them in its undo records and
// hands them to the views when a group closes; a text comparison recompares after a quiet second
// for the codes 1 to 6, 8 and 9 and at once for any other.

namespace vl {

enum EditAction : int {
    kActionUnknown = 0,
    kActionPaste = 1,
    kActionDeleteSelection = 2,
    kActionCut = 3,
    kActionTyping = 4,
    kActionBackspace = 5,
    kActionIndent = 6,
    kActionDragDrop = 7,
    kActionReplace = 8,
    kActionDelete = 9,
};

}  // namespace vl
