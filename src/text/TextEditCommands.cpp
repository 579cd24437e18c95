/*
 * Holds the menu label and the status description of each editor command in one fixed table, which
 * it hands out as a span.
 */
#include "text/TextEditCommands.h"

namespace vl {
namespace {

// One entry per command, listed in the order of the TextEditCommandId values, each pairing the id
// with its label and its description.
constexpr CommandText kTexts[] = {
    {kCommandEditSaveAs, "Save &As...", "Save the file under another name or encoding"},
    {kCommandEditReload, "Re&load\tCtrl+F5", "Read the file again"},
    {kCommandEditReadOnly, "Read &Only", "The file cannot be edited"},
    {kCommandEditLineEndings, "&Line Endings...", "Choose the line endings the file is saved with"},
    {kCommandEditCharacterEncoding, "&Character Encoding...",
     "Choose the encoding the file is saved in"},
    {kCommandEditShowWhitespace, "Show Wh&itespace", "Show spaces and tabs"},
    {kCommandEditShowLineEndings, "Show Line &Endings", "Show the line ending of every line"},
    {kCommandEditCompareTo, "Compare To...", "Compare the file with another one"},
    {kCommandEditFileProperties, "&File Properties...", "Show the file's size, times and rights"},
    {kCommandEditCopyFullPath, "Copy Full &Path", "Put the file's path on the clipboard"},
    {kCommandEditOpenContainingFolder, "Open Containing &Folder",
     "Open the folder that holds the file"},
    {kCommandEditCloseAllButThis, "Close &All But This", "Close every other document"},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run of the program.
std::span<const CommandText> TextEditCommandTexts() {
    return kTexts;
}

}  // namespace vl
