#pragma once
// The fixed texts the editor documents show. "%1" is the path, "%2" the system's reason.

namespace vl {

constexpr const char* kEditFileNotFound =
    "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
constexpr const char* kEditCannotOpen = "Cannot open file\n%1\n\n%2";
constexpr const char* kEditCannotSave = "Cannot save file\n%1\n\n%2";
// A reload that could not read the file keeps the text it had, which must not be mistaken for
// the file's.
constexpr const char* kEditCannotReload =
    "Cannot reload file\n%1\n\n%2\n\nThe text is kept as it was before the reload.";
// Editing a file with NUL characters as text would lose them: it opens in the hex editor.
constexpr const char* kEditHoldsNul = "The file holds NUL characters and cannot be edited as text";
// Asked before a modified document is read again; Yes and No.
constexpr const char* kEditReloadQuestion = "%s is changed, reload anyway?";
// Characters the file's encoding could not give were read as "?": a save would write those over
// the file's own.
constexpr const char* kEditCharactersLost =
    "Some characters of\n%1\ncannot be read in its encoding and show as \"?\".\n\n"
    "The file is opened read-only so that a save cannot write them over the originals.";
constexpr const char* kEditCannotOpenFolder = "Cannot open the folder\n%1";
constexpr const char* kEditNoProperties = "Cannot read the properties of\n%1\n\n%2";

}  // namespace vl
