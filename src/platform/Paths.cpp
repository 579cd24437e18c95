#include "platform/Paths.h"

#include <filesystem>

namespace vl {
namespace {

std::string NormalPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) full = path;
    std::string normal = full.lexically_normal().string();
    // "dir/" and "dir" name the same folder.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

}  // namespace

bool IsSamePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a == b || NormalPath(a) == NormalPath(b);
}

}  // namespace vl
