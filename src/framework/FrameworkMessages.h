#pragma once
// The fixed texts the framework shows.

namespace vl {

// Asked for each modified document (or side) that is about to close; Yes, No and Cancel.
constexpr const char* kSaveChangesQuestion = "Save changes to %s?";
// Asked by a document's first view when another program changed a watched file; Yes and No.
constexpr const char* kFileChangedQuestion = "%s is changed, reload it?";
constexpr const char* kFailedToCreateDocument = "Failed to create empty document.";
// Asked when a pair known to be binary is asked for as text; Yes and No.
constexpr const char* kBinaryAsTextQuestion =
    "Binary file(s) cannot compare as text.\nCompare as binary?";
// Shown when a kind of document has no implementation in this program yet.
constexpr const char* kKindNotAvailable = "%s documents are not available in this program.";
// The name shown for a document or side without a path.
constexpr const char* kUntitled = "Untitled";
// The comparison file dialog.
constexpr const char* kComparisonFileFilter =
    "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||";
constexpr const char* kComparisonFileExtension = "cmp";

}  // namespace vl
