#pragma once
// Paths compared as the system names places.

#include <string>

namespace vl {

// Whether two paths name the same place: absolute (against the current folder), "." and ".."
// resolved, then byte-equal. No case folding: Linux names are case-sensitive. Links are not
// followed, so a link and its target are two places.
bool IsSamePath(const std::string& a, const std::string& b);

// The path made absolute against the current folder, "." and ".." resolved by their text and
// no "/" at the end: the form IsSamePath compares.
std::string NormalisedPath(const std::string& path);

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string DataHomeFolder();

}  // namespace vl
