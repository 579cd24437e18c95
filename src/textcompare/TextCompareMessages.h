#pragma once
// The fixed texts a text comparison shows.

namespace vl {

constexpr const char* kCannotOpenFileMessage = "Cannot open file\n%1\n\n%2";
constexpr const char* kFileNotFoundMessage = "File not found: %1";
constexpr const char* kCannotMergeMessage =
    "Cannot merge differences.\n\nPlease recompare the files before continuing.";
// A side that could not be saved: its path and the system's reason.
constexpr const char* kCannotSaveFileMessage = "Cannot save file\n%1\n\n%2";
constexpr const char* kNextInlineNotFound = "Next difference not found!";
constexpr const char* kPreviousInlineNotFound = "Previous difference not found!";

}  // namespace vl
