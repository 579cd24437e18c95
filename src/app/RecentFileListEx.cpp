/*
 * Shortens paths for menus and builds the numbered menu text of the recent-file lists on top of
 * the settings-backed recent list. AbbreviatePath counts UTF-8 characters and replaces middle
 * folders with "...". AddIfExists checks the file system before adding. SameEntry compares entries
 * with IsSamePath rather than as plain strings.
 */
#include "app/RecentFileListEx.h"

#include "framework/CompareParams.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

namespace vl {

namespace {

size_t CharacterCount(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", which is two
    // bytes, counts as one character.
    size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::vector<std::string> SplitParts(const std::string& path) {
    std::vector<std::string> parts;
    for (const std::filesystem::path& part : std::filesystem::path(path)) {
        const std::string name = part.string();
        // Empty parts and the root "/" are dropped, and the leading "/" is put back on head.
        if (!name.empty() && name != "/") parts.push_back(name);
    }
    return parts;
}

}  // namespace

std::string AbbreviatePath(const std::string& path, size_t maxLength) {
    if (CharacterCount(path) <= maxLength) return path;
    const std::vector<std::string> parts = SplitParts(path);
    if (parts.empty()) return path;
    const std::string head = (path[0] == '/' ? "/" : "") + parts[0];
    // Keep as many trailing parts as fit after "head/.../".
    for (size_t keep = parts.size() - 1; keep >= 1; --keep) {
        std::string tail;
        for (size_t i = parts.size() - keep; i < parts.size(); ++i)
            tail += "/" + parts[i];
        std::string candidate = keep + 1 == parts.size() ? head + tail : head + "/..." + tail;
        if (CharacterCount(candidate) <= maxLength) return candidate;
    }
    const std::string shortest = ".../" + parts.back();
    // When even ".../name" is too long, the bare last part is returned, which is longer than
    // maxLength.
    return CharacterCount(shortest) <= maxLength ? shortest : parts.back();
}

CRecentFileListEx::CRecentFileListEx(const RecentListPlace& place) : CSettingsRecentList(place) {}

bool CRecentFileListEx::AddIfExists(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
    Add(path);
    return true;
}

std::string CRecentFileListEx::MenuText(size_t index) const {
    if (index >= Size()) return {};
    // The first ten entries get their digit as the access key ("&1 " ... "&0 ").
    std::string text;
    // Index 9 gives (9+1)%10 = 0, so the tenth entry reads "&0 ". Entries from the eleventh on get
    // no prefix.
    if (index < 10) text = {'&', static_cast<char>('0' + (index + 1) % 10), ' '};
    for (char c : AbbreviatePath((*this)[index], kMenuNameLength)) {
        text += c;
        // A doubled "&" is shown as itself rather than being taken as an access key.
        if (c == '&') text += '&';
    }
    return text;
}

bool CRecentFileListEx::SameEntry(std::string_view a, std::string_view b) const {
    return IsSamePath(std::string(a), std::string(b));
}

}  // namespace vl
