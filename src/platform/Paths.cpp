/*
 * Compares paths by their absolute, lexically normalised text; no link is followed and the named
 * place need not exist.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/SettingsStore.h"

namespace vl {

std::string NormalisedPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    // When absolute fails, the path is normalised as given, so a relative path then matches only
    // the same relative text.
    if (ec) full = path;
    std::string normal = full.lexically_normal().string();
    // "dir/" and "dir" name the same folder.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

bool IsSamePath(const std::string& a, const std::string& b) {
    // An empty path equals only another empty one.
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a == b || NormalisedPath(a) == NormalisedPath(b);
}

std::string DataHomeFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    return UserHomeFolder() + "/.local/share";
}

}  // namespace vl
