#pragma once
// The desktop's trash, as freedesktop.org lays it out for every desktop, so that a file
// manager shows what we deleted and can put it back.
//
//     std::string trashed;
//     if (MoveToTrash("/home/ann/old.txt", &trashed) == 0) ...  // trashed: ".../files/old.txt"
//
// An item on the file system of the user's data folder goes to $XDG_DATA_HOME/Trash; an item on
// another file system goes to the trash at the top of that file system ($topdir/.Trash/$uid when
// the administrator made a sticky $topdir/.Trash, else $topdir/.Trash-$uid), since moving it
// anywhere else would mean copying it. Each item gets a "info/NAME.trashinfo" beside
// "files/NAME" that tells its original path and when it was deleted.

#include <string>

namespace vl {

// The trash folder for items on the file system of the user's data folder.
std::string HomeTrashFolder();

// The trash folder that can take the item without copying it; empty with the errno value in
// *error when there is none (the item is missing, or no trash can be made on its file system).
std::string TrashFolderFor(const std::string& path, int* error = nullptr);

// Moves the file, folder or link (never what a link names) into its trash. 0, or the errno
// value; the trash is left as it was on failure. `trashedAs`, when given, receives the path the
// item has in the trash.
[[nodiscard]] int MoveToTrash(const std::string& path, std::string* trashedAs = nullptr);

// The escaped form of a path for a ".trashinfo" file's "Path=" line: every byte but letters,
// digits, "-_.!~*'()" and "/" as "%XX", so that a newline or any byte of a name survives.
std::string EscapeTrashPath(const std::string& path);

}  // namespace vl
