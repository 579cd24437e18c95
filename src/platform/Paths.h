#pragma once
// Paths compared as the system names places.

#include <string>

namespace vl {

// Whether two paths name the same place: absolute (against the current folder), "." and ".."
// resolved, then byte-equal. No case folding: Linux names are case-sensitive. Links are not
// followed, so a link and its target are two places.
bool IsSamePath(const std::string& a, const std::string& b);

}  // namespace vl
